// A pupil at random, for a long time: clicks anywhere, keys and text into the
// focused control, drags from and to anywhere, the menu bar, message boxes
// answered by mouse and keyboard, across the menu and all eight screens of the
// real program. After every action the state on view must still make sense.
//
// Input goes to the windows as the platform delivers it, so a message box
// blocks the screen beneath and a grab takes the mouse, as for a real pupil.
// Every step runs from the event loop, so a step that opens a modal message box
// is held there while the next steps act on the box.
//
// Seeded and bounded: NUMBRILLO_MONKEY_SEED and NUMBRILLO_MONKEY_ACTIONS; a
// failure prints both, and NUMBRILLO_MONKEY_TRACE=n prints every action from
// the n-th on.

#include "core/associative/numero_locale.h"
#include "core/feedback/colori.h"
#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "core/numero_testo.h"
#include "core/random_source.h"
#include "exercises/catalogo.h"
#include "shell/applicazione.h"
#include "shell/contesto.h"
#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "shell/navigatore.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>

namespace {

// Cues are counted, not played: the monkey is about the screens.
class CountingPlayer final : public CuePlayer
{
public:
    void play(Cue) override { ++cues; }
    long cues = 0;
};

// One run of the program, from the title screen to Yes on the exit question.
struct Sessione
{
    Sessione(RandomSource &random, CuePlayer &player)
        : coloriSuoni(random, player)
        , contesto{modulo, coloriSuoni, random,
                   Autore{QStringLiteral("Autore"), QStringLiteral("autore@example.org")}}
        , navigatore(contesto, creaEsercizio)
    {}

    Modulo1 modulo;
    ModuloColoriSuoni coloriSuoni;
    Contesto contesto;
    Navigatore navigatore;
    bool finita = false;
};

std::optional<int> indicePalette(Colore colore)
{
    for (int n = 0; n < 16; ++n) {
        if (ColorePalette(n) == colore)
            return n;
    }
    return std::nullopt;
}

Colore coloreTesto(const QWidget *widget)
{
    return widget->palette().color(widget->foregroundRole()).rgb() & 0xFFFFFF;
}

QString nome(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// The characters a pupil's fingers find, and some they should not.
const QString Tastiera = QStringLiteral("0123456789 0123456789 +-.,.,  \t\nabcxyzSNEe%()'");
const QStringList Strani = {
    QStringLiteral("\u00E8"),
    QStringLiteral("\u00E0"),
    QStringLiteral("\u00A0"),
    QStringLiteral("\u202F"),
    QStringLiteral("\u2212"),
    QStringLiteral("\u0661\u0662"),
    QStringLiteral("\u0967"),
    QStringLiteral("\U0001F600"),
    QStringLiteral("\u00BD"),
    QStringLiteral("\u2009"),
    QStringLiteral("1e3"),
    QStringLiteral("0x1F"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("12.000"),
    QStringLiteral("12000,00"),
};

class Scimmia final : public QObject
{
public:
    Scimmia(std::uint64_t seed, long limite, long traccia)
        : m_seed(seed)
        , m_limite(limite)
        , m_traccia(traccia)
        , m_caso(seed)
        , m_random(seed ^ 0x9E3779B97F4A7C15ULL)
    {}

    int esegui()
    {
        m_orologio.start();
        ricomincia();
        qApp->installEventFilter(this);
        prossimo();
        const int esito = QApplication::exec();
        riassunto();
        return esito;
    }

private:
    // --- the steps ---------------------------------------------------------

    void passo()
    {
        m_pendente = false;
        if (m_azioni >= m_limite) {
            finisci();
            return;
        }
        if (m_sessione->finita) {
            // The run is over: boxes still open close, the steps held under
            // them unwind, then the program starts again.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->reject();
                return;
            }
            if (m_profondita > 0)
                return;
            ricomincia();
        }
        ++m_profondita;
        const long n = ++m_azioni;
        // A step held under a box gets its own description back afterwards.
        const QString sotto = std::exchange(m_descrizione, QString());
        agisci();
        if (n >= m_traccia)
            std::fprintf(stderr, "monkey: action %ld: %s\n", n, qPrintable(m_descrizione));
        controlla(n);
        m_descrizione = sotto;
        --m_profondita;
        prossimo();
    }

    // One step waits at a time. QTest spins the event loop while it sends
    // input, so the next step is set going only from the loop that should run
    // it: the main one, or that of a message box still open. A step that opened
    // a box goes on when the box is answered and sets the next one going then.
    void prossimo()
    {
        if (m_pendente)
            return;
        if (m_profondita == 0 || qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_pendente = true;
            QTimer::singleShot(0, this, [this] { passo(); });
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A message box opening holds the step that opened it: the next steps
        // run in the box's own loop.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && !m_pendente) {
            m_pendente = true;
            QTimer::singleShot(0, this, [this] { passo(); });
        }
        return false;
    }

    void finisci()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The step held under it goes on and comes back here.
            box->reject();
            return;
        }
        if (m_profondita > 0)
            return;
        controlla(m_azioni);
        QApplication::exit(0);
    }

    // Yes on the exit question ends the program: the next action starts it
    // again, on a new title screen and with new shared values.
    void ricomincia()
    {
        if (m_sessione) {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++m_visite[QStringLiteral("(exit)")];
        }
        m_sessione.reset();
        m_sessione = std::make_unique<Sessione>(m_random, m_player);
        QObject::connect(&m_sessione->navigatore, &Navigatore::fineProgramma, this,
                         [this] { m_sessione->finita = true; });
        m_sessione->navigatore.avvia();
        m_ultimiConteggi = {0, 0};
        m_saltati = {false, false};
    }

    int tra(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_caso); }
    bool probabile(double p) { return std::bernoulli_distribution(p)(m_caso); }
    template <typename T> T scegli(const QList<T> &list)
    {
        return list.at(tra(0, static_cast<int>(list.size()) - 1));
    }

    void descrivi(const QString &testo)
    {
        if (!m_descrizione.isEmpty())
            m_descrizione += QStringLiteral("; ");
        m_descrizione += testo;
    }

    QWidget *schermata() const { return m_sessione->navigatore.schermataAperta(); }

    void agisci()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++m_visite[QStringLiteral("box: ") + box->text()];
            azioneSuBox(box);
            return;
        }
        QWidget *finestra = schermata();
        if (!finestra)
            fallisci(QStringLiteral("no screen is open"));
        ++m_visite[finestra->objectName()];

        const int dado = tra(0, 99);
        if (dado < 22)
            cliccaControllo(finestra);
        else if (dado < 30)
            clicca(finestra, puntoA(finestra), Qt::LeftButton);
        else if (dado < 33)
            doppioClic(finestra);
        else if (dado < 35)
            clicca(finestra, puntoA(finestra), probabile(0.5) ? Qt::RightButton : Qt::MiddleButton);
        else if (dado < 46)
            trascina(finestra, false);
        else if (dado < 49)
            trascina(finestra, true);
        else if (dado < 61)
            tasto(finestra);
        else if (dado < 69)
            scrivi();
        else if (dado < 70)
            incolla(finestra);
        else if (dado < 75)
            voceMenu(finestra);
        else if (dado < 76)
            menuDaTastiera(finestra);
        else if (dado < 99)
            alunnoCheSa(finestra);
        else
            usoLungo(finestra);
    }

    // --- input as the platform delivers it --------------------------------

    // Once the exit question has had its Yes the program is over: what is
    // left of an action goes nowhere.
    bool spento() const { return m_sessione->finita; }
    void mClic(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!spento())
            QTest::mouseClick(w, b, m, at);
    }
    void mDoppio(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!spento())
            QTest::mouseDClick(w, b, m, at);
    }
    void mPremi(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!spento())
            QTest::mousePress(w, b, m, at);
    }
    void mMuovi(QWindow *w, QPoint at)
    {
        if (!spento())
            QTest::mouseMove(w, at);
    }
    // The button goes up even after the end, or QTest would hold it down
    // into the next run.
    void mRilascia(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        QTest::mouseRelease(w, b, m, at);
    }
    void kClic(QWindow *w, Qt::Key key, Qt::KeyboardModifiers m = {})
    {
        if (!spento() && w)
            QTest::keyClick(w, key, m);
    }
    void kTesto(QWindow *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers m)
    {
        if (!spento() && w)
            QTest::sendKeyEvent(QTest::Click, w, key, text, m);
    }

    QPoint puntoA(QWidget *finestra)
    {
        return {tra(1, finestra->width() - 1), tra(1, finestra->height() - 1)};
    }

    QPoint puntoIn(QWidget *widget)
    {
        const QPoint dentro(tra(0, std::max(0, widget->width() - 1)),
                            tra(0, std::max(0, widget->height() - 1)));
        return widget->mapTo(widget->window(), dentro);
    }

    QPoint centro(QWidget *widget)
    {
        return widget->mapTo(widget->window(), widget->rect().center());
    }

    void clicca(QWidget *finestra, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        descrivi(QStringLiteral("click %1 at %2,%3 (%4)")
                     .arg(int(button))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(nome(finestra->childAt(at))));
        QPointer<QWidget> guard(finestra);
        mClic(finestra->windowHandle(), button, {}, at);
    }

    void cliccaControllo(QWidget *finestra)
    {
        const QList<QWidget *> controlli = visibili(finestra);
        if (controlli.isEmpty())
            return;
        QWidget *w = scegli(controlli);
        clicca(finestra, probabile(0.7) ? centro(w) : puntoIn(w));
    }

    void doppioClic(QWidget *finestra)
    {
        const QList<QWidget *> controlli = visibili(finestra);
        if (controlli.isEmpty())
            return;
        const QPoint at = centro(scegli(controlli));
        descrivi(QStringLiteral("double click at %1,%2").arg(at.x()).arg(at.y()));
        mDoppio(finestra->windowHandle(), Qt::LeftButton, {}, at);
    }

    QList<QWidget *> visibili(QWidget *finestra)
    {
        QList<QWidget *> result;
        const QList<QWidget *> all = finestra->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0
                && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                result.append(w);
        }
        return result;
    }

    // Press somewhere (often on a tile or slot), move a few times with the
    // button held, release somewhere (often on the drop box). With `tasti`,
    // keys are pressed while the button is held: Alt and Enter on the menu
    // bar open the return question in the middle of the drag.
    void trascina(QWidget *finestra, bool tasti)
    {
        QWindow *w = finestra->windowHandle();
        const QList<QWidget *> controlli = visibili(finestra);
        auto bersaglio = [&](const char *preferito) -> QPoint {
            if (probabile(0.5)) {
                if (auto *p = finestra->findChild<QWidget *>(QLatin1String(preferito));
                    p && p->isVisible())
                    return puntoIn(p);
            }
            if (!controlli.isEmpty() && probabile(0.6))
                return puntoIn(scegli(controlli));
            return puntoA(finestra);
        };
        const QPoint da = bersaglio(probabile(0.5) ? "Label3(0)" : "Label4(0)");
        const QPoint a = bersaglio("Picture1");
        descrivi(QStringLiteral("drag %1,%2 (%3) to %4,%5 (%6)%7")
                     .arg(da.x())
                     .arg(da.y())
                     .arg(nome(finestra->childAt(da)))
                     .arg(a.x())
                     .arg(a.y())
                     .arg(nome(finestra->childAt(a)))
                     .arg(tasti ? QStringLiteral(" with keys") : QString()));
        QPointer<QWindow> guard(w);
        mPremi(w, Qt::LeftButton, {}, da);
        const int passi = tra(0, 4);
        for (int i = 1; i <= passi && guard; ++i)
            mMuovi(w, da + (a - da) * i / std::max(1, passi));
        if (tasti && guard) {
            QWindow *fuoco = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w;
            switch (tra(0, 3)) {
            case 0:
                // Alt alone, then Enter on the first entry of the bar.
                kClic(fuoco, Qt::Key_Alt);
                if (QGuiApplication::focusWindow())
                    kClic(QGuiApplication::focusWindow(), Qt::Key_Return);
                break;
            case 1:
                kClic(fuoco, Qt::Key_Escape);
                break;
            case 2:
                kClic(fuoco, Qt::Key_Return);
                break;
            default:
                if (auto *main = qobject_cast<QMainWindow *>(finestra)) {
                    const QList<QAction *> voci = main->menuBar()->actions();
                    if (!voci.isEmpty())
                        scegli(voci)->trigger();
                }
                break;
            }
        }
        // A step that opened a box comes back here once it is answered; the
        // screen may be gone by then, and the button goes up over the next.
        QWindow *rilascio = guard && guard->isVisible() ? guard.data() : nullptr;
        if (!rilascio && schermata())
            rilascio = schermata()->windowHandle();
        if (rilascio) {
            mMuovi(rilascio, a);
            mRilascia(rilascio, Qt::LeftButton, {}, a);
        }
    }

    // Asked afresh for every key: a key may close the window it went to.
    QWindow *finestraDelFuoco(QWidget * = nullptr)
    {
        if (QWindow *w = QGuiApplication::focusWindow())
            return w;
        return schermata() ? schermata()->windowHandle() : nullptr;
    }

    void premiTasto(QWindow *w, Qt::Key key, Qt::KeyboardModifiers mod = {}) { kClic(w, key, mod); }

    void tasto(QWidget *finestra)
    {
        struct Tasto
        {
            Qt::Key key;
            Qt::KeyboardModifiers mod;
        };
        static const QList<Tasto> tasti = {
            {Qt::Key_Return, {}},
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Return, Qt::ShiftModifier},
            {Qt::Key_Return, Qt::ControlModifier},
            {Qt::Key_Return, Qt::AltModifier},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Escape, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_F10, {}},
            {Qt::Key_F1, {}},
        };
        const Tasto t = scegli(tasti);
        descrivi(QStringLiteral("key %1 mod %2 to %3")
                     .arg(int(t.key), 0, 16)
                     .arg(int(t.mod), 0, 16)
                     .arg(nome(QApplication::focusWidget())));
        premiTasto(finestraDelFuoco(finestra), t.key, t.mod);
    }

    QString testoCasuale(int lunghezza)
    {
        QString testo;
        for (int i = 0; i < lunghezza; ++i) {
            if (probabile(0.08))
                testo += scegli(Strani);
            else
                testo += Tastiera.at(tra(0, static_cast<int>(Tastiera.size()) - 1));
        }
        return testo;
    }

    void scriviTesto(const QString &testo)
    {
        // One key event per character as a keyboard sends it; characters
        // outside ASCII come as text with no key of their own.
        for (qsizetype i = 0; i < testo.size(); ++i) {
            QString c = testo.mid(i, 1);
            if (testo.at(i).isHighSurrogate() && i + 1 < testo.size())
                c = testo.mid(i++, 2);
            const char16_t u = c.at(0).unicode();
            QWindow *w = finestraDelFuoco();
            if (!w)
                return;
            Qt::Key key = Qt::Key_unknown;
            if (u == u'\n' || u == u'\r') {
                kClic(w, Qt::Key_Return);
                continue;
            }
            if (u == u'\t') {
                kClic(w, Qt::Key_Tab);
                continue;
            }
            if (u < 0x80)
                key = Qt::Key(QChar(u).toUpper().unicode());
            kTesto(w, key, c, {});
        }
    }

    void scrivi()
    {
        const QString testo = testoCasuale(tra(1, 8));
        descrivi(QStringLiteral("type \"%1\" to %2").arg(testo, nome(QApplication::focusWidget())));
        scriviTesto(testo);
    }

    void incolla(QWidget *finestra)
    {
        const int lunghezza = probabile(0.2) ? 10000 : tra(1, 300);
        QString testo = testoCasuale(lunghezza);
        if (probabile(0.5))
            testo = QString(lunghezza, QLatin1Char('9'));
        QGuiApplication::clipboard()->setText(testo);
        descrivi(QStringLiteral("paste %1 characters to %2")
                     .arg(testo.size())
                     .arg(nome(QApplication::focusWidget())));
        premiTasto(finestraDelFuoco(finestra), Qt::Key_V, Qt::ControlModifier);
    }

    void voceMenu(QWidget *finestra)
    {
        auto *main = qobject_cast<QMainWindow *>(finestra);
        if (!main) {
            cliccaControllo(finestra);
            return;
        }
        QMenuBar *bar = main->menuBar();
        const QList<QAction *> voci = bar->actions();
        QAction *voce = scegli(voci);
        const QPoint at = bar->mapTo(finestra, bar->actionGeometry(voce).center());
        descrivi(QStringLiteral("menu entry %1").arg(voce->objectName()));
        mClic(finestra->windowHandle(), Qt::LeftButton, {}, at);
    }

    void menuDaTastiera(QWidget *finestra)
    {
        QWindow *w = finestraDelFuoco(finestra);
        const int destra = tra(0, 3);
        descrivi(QStringLiteral("Alt, Right x%1, Enter").arg(destra));
        kClic(w, Qt::Key_Alt);
        for (int i = 0; i < destra; ++i)
            kClic(finestraDelFuoco(finestra), Qt::Key_Right);
        kClic(finestraDelFuoco(finestra), Qt::Key_Return);
    }

    void azioneSuBox(QMessageBox *box)
    {
        QWindow *w = box->windowHandle();
        const int dado = tra(0, 9);
        if (dado < 5) {
            QAbstractButton *b = scegli(box->buttons());
            descrivi(QStringLiteral("box \"%1\": click %2").arg(box->text(), b->text()));
            mClic(w, Qt::LeftButton, {}, b->mapTo(box, b->rect().center()));
        } else if (dado < 8) {
            // No letters: the buttons' shortcut letters click them through a
            // timer, which would make a replay depend on the clock.
            static const QList<Qt::Key> tasti = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
                                                 Qt::Key_Space,  Qt::Key_Tab,    Qt::Key_Left,
                                                 Qt::Key_Right};
            const Qt::Key key = scegli(tasti);
            descrivi(QStringLiteral("box \"%1\": key %2").arg(box->text()).arg(int(key), 0, 16));
            kClic(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w, key);
        } else if (dado < 9) {
            const QPoint at(tra(0, box->width() - 1), tra(0, box->height() - 1));
            descrivi(QStringLiteral("box \"%1\": click at %2,%3")
                         .arg(box->text())
                         .arg(at.x())
                         .arg(at.y()));
            mClic(w, Qt::LeftButton, {}, at);
        } else if (QWidget *sotto = schermata()) {
            // A click on the screen beneath: the box holds it off.
            const QPoint at = puntoA(sotto);
            descrivi(QStringLiteral("box \"%1\": click beneath at %2,%3")
                         .arg(box->text())
                         .arg(at.x())
                         .arg(at.y()));
            mClic(sotto->windowHandle(), Qt::LeftButton, {}, at);
        }
    }

    // --- a pupil who knows the answer ----------------------------------------

    void alunnoCheSa(QWidget *finestra)
    {
        const QString n = finestra->objectName();
        if (n == QLatin1String("Form1") || n == QLatin1String("Form3"))
            rispostaGiusta(finestra);
        else if (n == QLatin1String("Form2") || n == QLatin1String("Form4"))
            tesseraGiusta(finestra);
        else if (n == QLatin1String("Form5") || n == QLatin1String("Form6")
                 || n == QLatin1String("Form8"))
            coppiaGiusta(finestra);
        else if (n == QLatin1String("Form7"))
            associa(finestra);
        else
            cliccaControllo(finestra);
    }

    void rispostaGiusta(QWidget *finestra)
    {
        static const QRegularExpression domanda(QStringLiteral("^ (\\d+) \\+ ____ = (\\d+)$"));
        const auto m =
            domanda.match(finestra->findChild<QLabel *>(QStringLiteral("Label3"))->text());
        if (!m.hasMatch())
            return;
        const int risposta = m.captured(2).toInt() - m.captured(1).toInt();
        // Mostly right, now and then one off.
        const int scritta = probabile(0.8) ? risposta : risposta + tra(-1, 1);
        auto *text1 = finestra->findChild<QTextEdit *>(QStringLiteral("Text1"));
        clicca(finestra, centro(text1));
        descrivi(QStringLiteral("answer %1").arg(scritta));
        scriviTesto(QString::number(scritta));
        kClic(finestraDelFuoco(finestra), Qt::Key_Return);
    }

    void tesseraGiusta(QWidget *finestra)
    {
        // Drag the tiles of a set that makes the target, one per action, and
        // confirm when the box holds it.
        const int obiettivo = finestra->objectName() == QLatin1String("Form2") ? 10 : 100;
        int nellaCasella = 0, somma = 0;
        for (int i = 0; i < 4; ++i) {
            auto *slot = finestra->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
            if (!slot->isHidden()) {
                ++nellaCasella;
                somma += int(TestoInNumero(slot->text()));
            }
        }
        auto *casella = finestra->findChild<QWidget *>(QStringLiteral("Picture1"));
        if (somma == obiettivo && nellaCasella > 0) {
            clicca(finestra, centro(finestra->findChild<QWidget *>(QStringLiteral("SSCommand1"))));
            return;
        }
        QList<QLabel *> fila;
        for (int i = 0; i < 10; ++i) {
            auto *t = finestra->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            if (!t->isHidden())
                fila.append(t);
        }
        // The smallest set of row tiles that completes the box.
        const int liberi = 4 - nellaCasella;
        for (unsigned mask = 1; mask < (1u << fila.size()); ++mask) {
            if (std::popcount(mask) > liberi)
                continue;
            int s = somma;
            QLabel *primo = nullptr;
            for (int i = 0; i < fila.size(); ++i) {
                if (mask & (1u << i)) {
                    s += int(TestoInNumero(fila[i]->text()));
                    if (!primo)
                        primo = fila[i];
                }
            }
            if (s == obiettivo) {
                const QPoint da = centro(primo);
                const QPoint a = casella->mapTo(finestra, QPoint(casella->width() - 4, 4));
                descrivi(QStringLiteral("drag %1 into the box").arg(primo->objectName()));
                mPremi(finestra->windowHandle(), Qt::LeftButton, {}, da);
                mMuovi(finestra->windowHandle(), a);
                mRilascia(finestra->windowHandle(), Qt::LeftButton, {}, a);
                return;
            }
        }
        clicca(finestra, centro(finestra->findChild<QWidget *>(QStringLiteral("Command3D1"))));
    }

    void coppiaGiusta(QWidget *finestra)
    {
        const int obiettivo = finestra->objectName() == QLatin1String("Form5") ? 100 : 1000;
        const Colore indicatore =
            backgroundColour(finestra->findChild<QWidget *>(QStringLiteral("Label2")));
        QList<QLabel *> caselle;
        QLabel *inAttesa = nullptr;
        for (int i = 0; i < 28; ++i) {
            auto *c = finestra->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            caselle.append(c);
            if (backgroundColour(c) == indicatore && backgroundColour(c) != Bianco)
                inAttesa = c;
        }
        QLabel *primo = inAttesa;
        if (!primo) {
            primo = scegli(caselle);
            clicca(finestra, centro(primo));
        }
        const int valore = int(TestoInNumero(primo->text()));
        QList<QLabel *> compagni;
        for (QLabel *c : caselle) {
            if (int(TestoInNumero(c->text())) + valore == obiettivo)
                compagni.append(c);
        }
        if (!compagni.isEmpty() && probabile(0.9))
            clicca(finestra, centro(scegli(compagni)));
        else
            clicca(finestra, centro(scegli(caselle)));
    }

    void associa(QWidget *finestra)
    {
        auto *text1 = finestra->findChild<QTextEdit *>(QStringLiteral("Text1"));
        if (!text1->isVisible()) {
            cliccaControllo(finestra);
            const int i = tra(0, 5);
            clicca(finestra,
                   centro(finestra->findChild<QWidget *>(QStringLiteral("Label3(%1)").arg(i))));
            return;
        }
        const NumeroLocale formato;
        std::int64_t totale = 0;
        for (int i = 0; i < 6; ++i) {
            const auto v = formato.leggi(
                finestra->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i))->text());
            if (v)
                totale += v->decimillesimi / Decimale::Unita;
        }
        QString risposta;
        switch (tra(0, 3)) {
        case 0:
            risposta = QString::number(totale);
            break;
        case 1:
            risposta = formato.formatta(totale);
            break;
        case 2:
            risposta =
                QString::number(totale) + formato.locale().decimalPoint() + QStringLiteral("00");
            break;
        default:
            risposta = QString::number(totale + tra(-1000, 1000));
            break;
        }
        clicca(finestra, centro(text1));
        descrivi(QStringLiteral("total %1").arg(risposta));
        scriviTesto(risposta);
        kClic(finestraDelFuoco(finestra), Qt::Key_Return);
    }

    // Long use without the wait: the counters brought near their ends, as
    // thousands of answers would bring them, label included.
    void usoLungo(QWidget *finestra)
    {
        auto *esercizio = qobject_cast<FormEsercizio *>(finestra);
        if (!esercizio)
            return;
        Modulo1 &modulo = m_sessione->modulo;
        const int verso = probabile(0.5) ? 1 : -1;
        const int valore = verso > 0 ? tra(32760, 32767) : tra(-32768, -32761);
        // The labels still show the old values until the next answer
        // rewrites them.
        if (auto *esatti = finestra->findChild<QLabel *>(QStringLiteral("EtichettaEsatti")))
            m_testiVecchi[0] = esatti->text();
        if (auto *errati = finestra->findChild<QLabel *>(QStringLiteral("EtichettaErrati")))
            m_testiVecchi[1] = errati->text();
        modulo.ContaEsatti.azzera();
        (void)modulo.ContaEsatti.aggiungi(valore);
        m_saltati[0] = true;
        if (finestra->findChild<QLabel *>(QStringLiteral("EtichettaErrati"))) {
            modulo.ContaErrati.azzera();
            (void)modulo.ContaErrati.aggiungi(tra(32760, 32767));
            m_saltati[1] = true;
        }
        descrivi(QStringLiteral("long use: counters at %1, %2")
                     .arg(modulo.ContaEsatti.valore())
                     .arg(modulo.ContaErrati.valore()));
        m_ultimiConteggi = {modulo.ContaEsatti.valore(), modulo.ContaErrati.valore()};
    }

    // --- what must hold after every action ----------------------------------

    [[noreturn]] void fallisci(const QString &perche)
    {
        std::fprintf(stderr,
                     "monkey: FAILED at action %ld of seed %llu: %s\n"
                     "monkey: the action was: %s\n"
                     "monkey: replay with NUMBRILLO_MONKEY_SEED=%llu NUMBRILLO_MONKEY_ACTIONS=%ld "
                     "NUMBRILLO_MONKEY_TRACE=%ld\n",
                     m_azioni, static_cast<unsigned long long>(m_seed), qPrintable(perche),
                     qPrintable(m_descrizione), static_cast<unsigned long long>(m_seed), m_azioni,
                     std::max(1L, m_azioni - 20));
        std::fflush(stderr);
        // Straight out: the screens and loops still on the stack are no leak.
        std::_Exit(1);
    }

    void verifica(bool condizione, const QString &perche)
    {
        if (!condizione)
            fallisci(perche);
    }

    void controlla(long)
    {
        // Message boxes: one at most while a step waits on it, none after.
        int boxVisibili = 0, boxEsistenti = 0;
        int schermate = 0;
        QWidget *visibile = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox *>(w)) {
                ++boxEsistenti;
                boxVisibili += w->isVisible() ? 1 : 0;
            } else if (w->isVisible() && !w->inherits("QMenu") && !w->inherits("QTipLabel")) {
                ++schermate;
                visibile = w;
            }
        }
        verifica(boxVisibili <= 1, QStringLiteral("%1 message boxes on view").arg(boxVisibili));
        if (m_profondita <= 1)
            verifica(boxEsistenti == 0, QStringLiteral("a message box left behind"));
        if (m_sessione->finita)
            return;
        verifica(schermate == 1, QStringLiteral("%1 screens on view").arg(schermate));
        verifica(visibile == schermata(),
                 QStringLiteral("the screen on view (%1) is not the open one (%2)")
                     .arg(nome(visibile), nome(schermata())));

        // No drag left under way: while a box is open, or once the button is
        // up again.
        if (boxVisibili > 0 || m_profondita <= 1) {
            for (QWidget *s :
                 visibile->findChildren<QWidget *>(QStringLiteral("SagomaTrascinamento")))
                verifica(!s->isVisible(), QStringLiteral("a drag outline is left on view"));
            verifica(QWidget::mouseGrabber() == nullptr,
                     QStringLiteral("%1 holds the mouse").arg(nome(QWidget::mouseGrabber())));
        }

        controllaConteggi(visibile);
        const QString n = visibile->objectName();
        if (n == QLatin1String("Form1") || n == QLatin1String("Form3"))
            controllaDomanda(visibile, n == QLatin1String("Form1") ? 10 : 100);
        else if (n == QLatin1String("Form2") || n == QLatin1String("Form4"))
            controllaTessere(visibile, n == QLatin1String("Form2") ? 1 : 10);
        else if (n == QLatin1String("Form5") || n == QLatin1String("Form6")
                 || n == QLatin1String("Form8"))
            controllaGriglia(visibile, n);
        else if (n == QLatin1String("Form7"))
            controllaAssociativa(visibile);
    }

    void controllaConteggi(QWidget *visibile)
    {
        const Modulo1 &modulo = m_sessione->modulo;
        const std::array<int, 2> ora = {modulo.ContaEsatti.valore(), modulo.ContaErrati.valore()};
        for (int i = 0; i < 2; ++i) {
            if (m_saltati[i] && ora[i] != m_ultimiConteggi[i])
                m_saltati[i] = false;
            // Between two looks a counter moves by a few points at most, or
            // goes back to 0 and on a few; a wrap-around jumps by 65,535.
            const int salto = std::abs(ora[i] - m_ultimiConteggi[i]);
            verifica(salto <= 40 || std::abs(ora[i]) <= 40,
                     QStringLiteral("counter %1 jumped from %2 to %3")
                         .arg(i)
                         .arg(m_ultimiConteggi[i])
                         .arg(ora[i]));
        }
        m_ultimiConteggi = ora;

        if (visibile->objectName() == QLatin1String("FormMenu")) {
            verifica(ora[0] == 0 && ora[1] == 0, QStringLiteral("counters not 0 on the menu"));
            return;
        }
        if (!qobject_cast<FormEsercizio *>(visibile))
            return;
        auto mostra = [&](const char *label, int i) {
            const int valore = ora[i];
            auto *etichetta = visibile->findChild<QLabel *>(QLatin1String(label));
            if (!etichetta) {
                verifica(valore == 0, QStringLiteral("%1 is %2 where no label shows it")
                                          .arg(QLatin1String(label))
                                          .arg(valore));
                return;
            }
            const QString testo = etichetta->text();
            const bool vecchio = m_saltati[i] && testo == m_testiVecchi[i];
            verifica(testo == NumeroInTesto(valore) || (testo == QLatin1String("0") && valore == 0)
                         || vecchio,
                     QStringLiteral("%1 shows \"%2\" for %3")
                         .arg(QLatin1String(label), testo)
                         .arg(valore));
            const QFontMetrics metrics(etichetta->font());
            verifica(metrics.horizontalAdvance(testo) <= etichetta->contentsRect().width(),
                     QStringLiteral("%1 clips \"%2\"").arg(QLatin1String(label), testo));
        };
        mostra("EtichettaEsatti", 0);
        mostra("EtichettaErrati", 1);
    }

    void controllaDomanda(QWidget *form, int obiettivo)
    {
        static const QRegularExpression domanda(QStringLiteral("^ (\\d+) \\+ ____ = (\\d+)$"));
        const QString testo = form->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        const auto m = domanda.match(testo);
        verifica(m.hasMatch() && m.captured(2).toInt() == obiettivo
                     && m.captured(1).toInt() <= obiettivo
                     && m.captured(1).toInt() % (obiettivo / 10) == 0,
                 QStringLiteral("question \"%1\"").arg(testo));
    }

    void controllaTessere(QWidget *form, int passo)
    {
        QStringList inCasella, preseDallaFila;
        int piene = 0;
        bool buco = false;
        for (int i = 0; i < 4; ++i) {
            auto *slot = form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
            if (slot->isHidden()) {
                buco = true;
                continue;
            }
            verifica(!buco, QStringLiteral("slot %1 filled after a free one").arg(i));
            ++piene;
            inCasella << slot->text();
        }
        for (int i = 0; i < 10; ++i) {
            auto *t = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const QString testo = t->text();
            bool valido = false;
            for (int d = 0; d < 10; ++d)
                valido = valido || testo == NumeroInTesto(d * passo);
            verifica(valido, QStringLiteral("tile %1 shows \"%2\"").arg(i).arg(testo));
            if (t->isHidden())
                preseDallaFila << testo;
        }
        inCasella.sort();
        preseDallaFila.sort();
        verifica(piene <= 4 && inCasella == preseDallaFila,
                 QStringLiteral("slots [%1] but tiles taken [%2]")
                     .arg(inCasella.join(u'|'), preseDallaFila.join(u'|')));
    }

    void controllaGriglia(QWidget *form, const QString &n)
    {
        const int obiettivo = n == QLatin1String("Form5") ? 100 : 1000;
        const std::optional<int> coppia =
            indicePalette(backgroundColour(form->findChild<QWidget *>(QStringLiteral("Label2"))));
        verifica(coppia && *coppia >= 1 && *coppia <= 15,
                 QStringLiteral("pair colour is not 1 to 15"));
        verifica(*coppia - 1 <= 14, QStringLiteral("more than 14 pairs found"));
        int inAttesa = 0;
        std::map<int, int> valori;
        for (int i = 0; i < 28; ++i) {
            auto *c = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const QString testo = c->text();
            const int v = int(TestoInNumero(testo));
            bool valido = testo == NumeroInTesto(v) && v > 0 && v < obiettivo;
            if (n == QLatin1String("Form6"))
                valido = valido && (v % 10 == 1 || v % 10 == 9);
            if (n == QLatin1String("Form8"))
                valido = valido && v % 10 == 0;
            verifica(valido, QStringLiteral("box %1 holds \"%2\"").arg(i).arg(testo));
            ++valori[v];
            const Colore sfondo = backgroundColour(c);
            if (sfondo == Bianco) {
                verifica(coloreTesto(c) == Nero,
                         QStringLiteral("white box %1 not in black").arg(i));
                continue;
            }
            const std::optional<int> colore = indicePalette(sfondo);
            verifica(colore && *colore >= 1 && *colore <= *coppia,
                     QStringLiteral("box %1 in a colour no pair has had").arg(i));
            inAttesa += *colore == *coppia ? 1 : 0;
        }
        verifica(inAttesa <= 1, QStringLiteral("%1 boxes wait for a partner").arg(inAttesa));
        for (const auto &[v, quante] : valori) {
            const auto compagno = valori.find(obiettivo - v);
            verifica(compagno != valori.end() && compagno->second == quante,
                     QStringLiteral("the board's numbers do not make pairs (%1)").arg(v));
        }
    }

    void controllaAssociativa(QWidget *form)
    {
        const NumeroLocale formato;
        for (int i = 0; i < 6; ++i) {
            auto *c = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const auto v = formato.leggi(c->text());
            verifica(v && v->decimillesimi % (100 * Decimale::Unita) == 0 && v->decimillesimi >= 0
                         && v->decimillesimi <= 9000 * Decimale::Unita
                         && formato.formatta(v->decimillesimi / Decimale::Unita) == c->text(),
                     QStringLiteral("number box %1 holds \"%2\"").arg(i).arg(c->text()));
            const Colore sfondo = backgroundColour(c);
            if (sfondo != Bianco) {
                const std::optional<int> colore = indicePalette(sfondo);
                verifica(colore && *colore >= 8 && *colore <= 10,
                         QStringLiteral("number box %1 outside the pair colours").arg(i));
            }
        }
        int somme = 0;
        bool vuota = false;
        for (int k = 0; k < 3; ++k) {
            auto *r = form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(k));
            if (r->text().isEmpty()) {
                vuota = true;
                continue;
            }
            verifica(!vuota, QStringLiteral("result box %1 filled after an empty one").arg(k));
            verifica(formato.leggi(r->text()).has_value(),
                     QStringLiteral("result box %1 holds \"%2\"").arg(k).arg(r->text()));
            ++somme;
            verifica(backgroundColour(r) == ColorePalette(8 + k),
                     QStringLiteral("result box %1 not in its pair's colour").arg(k));
        }
        verifica(somme <= 3, QStringLiteral("more than three sums"));
        auto *text1 = form->findChild<QTextEdit *>(QStringLiteral("Text1"));
        verifica(text1->isHidden() == (somme < 3),
                 QStringLiteral("answer box %1 with %2 sums made")
                     .arg(text1->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                     .arg(somme));
    }

    void riassunto()
    {
        std::fprintf(stderr, "monkey: seed %llu, %ld actions in %.1f s, %ld cues\n",
                     static_cast<unsigned long long>(m_seed), m_azioni,
                     m_orologio.elapsed() / 1000.0, m_player.cues);
        for (const auto &[chi, quante] : m_visite)
            std::fprintf(stderr, "monkey:   %7ld  %s\n", quante, qPrintable(chi));
        const QStringList attesi = {QStringLiteral("FormAvvio"),
                                    QStringLiteral("FormMenu"),
                                    QStringLiteral("Form1"),
                                    QStringLiteral("Form2"),
                                    QStringLiteral("Form3"),
                                    QStringLiteral("Form4"),
                                    QStringLiteral("Form5"),
                                    QStringLiteral("Form6"),
                                    QStringLiteral("Form7"),
                                    QStringLiteral("Form8"),
                                    QStringLiteral("(exit)"),
                                    QStringLiteral("box: Vuoi tornare al menù?"),
                                    QStringLiteral("box: Vuoi uscire dal programma?")};
        if (m_azioni < m_limite)
            return;
        for (const QString &atteso : attesi) {
            if (!m_visite.count(atteso) && m_limite >= 10000)
                fallisci(QStringLiteral("never reached: %1").arg(atteso));
        }
    }

    const std::uint64_t m_seed;
    const long m_limite;
    const long m_traccia;
    std::mt19937_64 m_caso;
    ClockSeededRandom m_random;
    CountingPlayer m_player;
    std::unique_ptr<Sessione> m_sessione;
    long m_azioni = 0;
    int m_profondita = 0;
    bool m_pendente = false;
    std::array<int, 2> m_ultimiConteggi{};
    // Counters moved by usoLungo whose labels still show the values before.
    std::array<bool, 2> m_saltati{};
    std::array<QString, 2> m_testiVecchi;
    QString m_descrizione;
    std::map<QString, long> m_visite;
    QElapsedTimer m_orologio;
};

long numeroDa(const char *variabile, long predefinito)
{
    const QByteArray valore = qgetenv(variabile);
    bool ok = false;
    const long n = valore.toLong(&ok);
    return ok ? n : predefinito;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    preparaApplicazione(app);
    // The offscreen platform declines grabs, raising and size hints, and says
    // so each time.
    static const QtMessageHandler precedente = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("This plugin does not support"))
                && !message.contains(QLatin1String("OpenType support missing")))
                precedente(type, context, message);
        });

    const auto seed = static_cast<std::uint64_t>(numeroDa("NUMBRILLO_MONKEY_SEED", 20240611));
    const long azioni = numeroDa("NUMBRILLO_MONKEY_ACTIONS", 100000);
    const long traccia = numeroDa("NUMBRILLO_MONKEY_TRACE", azioni + 1);
    Scimmia scimmia(seed, azioni, traccia);
    return scimmia.esegui();
}
