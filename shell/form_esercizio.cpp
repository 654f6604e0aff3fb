#include "shell/form_esercizio.h"

#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "core/numero_testo.h"
#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"
#include "shell/controls/graphical_button.h"
#include "shell/controls/status_announcer.h"
#include "shell/finestra.h"
#include "shell/foco_di_ritorno.h"
#include "shell/immagini.h"
#include "shell/impaginazione.h"
#include "shell/messaggi.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QShortcut>

#include <utility>

namespace {

QLabel *nuovaIcona(QWidget *parent, const QString &name, Immagini::Immagine picture, QPoint at,
                   const QString &nomeAccessibile)
{
    auto *icona = new QLabel(parent);
    icona->setObjectName(name);
    icona->setAccessibleName(nomeAccessibile);
    icona->setGeometry(rettangoloTwips(at.x(), at.y(), 975, 855));
    icona->setPixmap(Immagini::pixmap(picture));
    icona->setScaledContents(true);
    return icona;
}

// A counter label keeps its place and its drawn size as the least, and widens
// to the right for a value that would not fit: a clipped count reads as a
// different number.
void preparaConteggio(QLabel *etichetta)
{
    etichetta->setWordWrap(false);
    etichetta->setMinimumSize(etichetta->size());
}

void scriviConteggio(QLabel *etichetta, const QString &testo)
{
    etichetta->setText(testo);
    etichetta->resize(etichetta->sizeHint().width(), etichetta->height());
}

QAction *nuovaVoce(QMenuBar *bar, const QString &name, const QString &caption)
{
    QAction *voce = bar->addAction(caption);
    voce->setObjectName(name);
    return voce;
}

} // namespace

FormEsercizio::FormEsercizio(Contesto &contesto, const QString &name,
                             const PosizioniCornice &posizioni, AllaFineDelConteggio fine)
    : m_contesto(contesto)
    , m_fine(fine)
    , m_uscita(
          this,
          [this](DomandaDiUscita::Risposta risposta) {
              return chiediRitornoAlMenu(this, std::move(risposta));
          },
          [this](bool si) {
              if (si)
                  emit ritornoAlMenu();
          })
{
    setObjectName(name);
    preparaFinestra(this);
    setWindowIcon(Immagini::icona(Immagini::FacciaSorridente));
    setFont(carattere("MS Sans Serif", 8.25));
    setGeometry(rettangoloTwips(1110, 1800, 10305, 7695));

    m_area = new ColorArea(ColoreDiProgetto, this);
    m_area->setObjectName(QStringLiteral("area"));
    setCentralWidget(m_area);

    const bool dueContatori = posizioni.errati.has_value();

    // The captions' trailing blanks space the entries out along the bar.
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    if (!dueContatori)
        connect(nuovaVoce(bar, QStringLiteral("mnuEsci"), QStringLiteral("Esci           ")),
                &QAction::triggered, this, &FormEsercizio::esci);
    connect(nuovaVoce(bar, QStringLiteral("MenuAzzera"),
                      dueContatori ? QStringLiteral("Azzera conteggio          ")
                                   : QStringLiteral("Azzera conteggio               ")),
            &QAction::triggered, this, &FormEsercizio::azzera);
    connect(nuovaVoce(bar, QStringLiteral("MenuInformazioni"), QStringLiteral("Informazioni")),
            &QAction::triggered, this, &FormEsercizio::informazioni);
    // Followed from now on, for the boxes the menu bar's entries open.
    FocoDiRitorno::di(this);

    // The sad face lies above the laughing one: it is what shows until the
    // first answer.
    m_iconaSi = nuovaIcona(m_area, QStringLiteral("ComandoIconaSi"), Immagini::FacciaRidente,
                           posizioni.icone, QStringLiteral("risposta esatta"));
    m_iconaNo = nuovaIcona(m_area, QStringLiteral("ComandoIconaNo"), Immagini::FacciaTriste,
                           posizioni.icone, QStringLiteral("risposta sbagliata"));

    const QFont numeri = carattere("Arial", 18);
    const QFont didascalie = carattere("Arial", 12);
    const Qt::Alignment sinistra = Qt::AlignLeft | Qt::AlignTop;
    m_etichettaEsatti = nuovaEtichetta(
        m_area, QStringLiteral("EtichettaEsatti"), QStringLiteral("quantiesatti"),
        rettangoloTwips(posizioni.etichettaEsatti.x(), posizioni.etichettaEsatti.y(), 975, 615),
        numeri, sinistra);
    preparaConteggio(m_etichettaEsatti);
    QLabel *label1 =
        nuovaEtichetta(m_area, QStringLiteral("Label1"),
                       dueContatori ? QStringLiteral("Esatti") : QStringLiteral("punti"),
                       rettangoloTwips(posizioni.label1.x(), posizioni.label1.y(), 735, 375),
                       didascalie, sinistra);
    // Read as "Esatti 3": the caption labels the number.
    label1->setBuddy(m_etichettaEsatti);
    m_etichettaEsatti->setAccessibleDescription(label1->text());
    if (const auto &errati = posizioni.errati) {
        m_etichettaErrati = nuovaEtichetta(
            m_area, QStringLiteral("EtichettaErrati"), QStringLiteral("quantierrati"),
            rettangoloTwips(errati->etichettaErrati.x(), errati->etichettaErrati.y(), 855, 615),
            numeri, sinistra);
        preparaConteggio(m_etichettaErrati);
        QLabel *label2 =
            nuovaEtichetta(m_area, QStringLiteral("Label2"), QStringLiteral("Errati"),
                           rettangoloTwips(errati->label2.x(), errati->label2.y(), 735, 495),
                           didascalie, sinistra);
        label2->setBuddy(m_etichettaErrati);
        m_etichettaErrati->setAccessibleDescription(label2->text());

        m_bottoneEsci = new GraphicalButton(QStringLiteral("BottoneEsci"), QStringLiteral("Esci"),
                                            Immagini::icona(Immagini::Stop), m_area);
        m_bottoneEsci->setGeometry(rettangoloTwips(7560, 3960, 2160, 1185));
        m_bottoneEsci->setFont(carattere("Arial", 27.75, false));
        connect(m_bottoneEsci, &QAbstractButton::clicked, this, &FormEsercizio::esci);
    }

    m_annuncio = new StatusAnnouncer(m_area);
    m_segnoFuoco = new FocusMark(this);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &FormEsercizio::apriBarraDeiMenu);
}

void FormEsercizio::attiva()
{
    scriviConteggio(m_etichettaEsatti, QStringLiteral("0"));
    if (m_etichettaErrati)
        scriviConteggio(m_etichettaErrati, QStringLiteral("0"));
    NuovoEsercizio();
    // The screen may have moved the focus before its window became active.
    m_segnoFuoco->refresh();
    // Spoken before the window is active, the task would be cut short by the
    // window's own name.
    if (!m_consegna.isEmpty()) {
        if (isActiveWindow())
            m_annuncio->announce(m_consegna);
        else
            m_consegnaDaDire = true;
    }
}

bool FormEsercizio::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && std::exchange(m_consegnaDaDire, false))
        m_annuncio->announce(m_consegna);
    return QMainWindow::event(event);
}

QString FormEsercizio::conteggi() const
{
    if (!m_etichettaErrati)
        return QStringLiteral("punti %1").arg(m_etichettaEsatti->text().trimmed());
    return QStringLiteral("Esatti %1, Errati %2")
        .arg(m_etichettaEsatti->text().trimmed(), m_etichettaErrati->text().trimmed());
}

void FormEsercizio::annuncia(const QString &fatto)
{
    m_annuncio->announce(fatto + QStringLiteral(". ") + conteggi() + QLatin1Char('.'));
}

void FormEsercizio::annunciaSeguito(const QString &seguito)
{
    m_annuncio->announce(seguito);
}

void FormEsercizio::apriBarraDeiMenu()
{
    // What Alt does, pressed and released alone: the menu bar watches for
    // exactly these two events. (The Alt key's own state is left out of the
    // modifiers given: QKeyEvent flips it.)
    QKeyEvent alt(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &alt);
    QKeyEvent rilascio(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &rilascio);
}

void FormEsercizio::nuovoColore()
{
    m_area->setColor(m_contesto.coloriSuoni.ColoreCasuale());
}

void FormEsercizio::mostraEsito(bool giusto)
{
    m_iconaSi->setVisible(giusto);
    m_iconaNo->setVisible(!giusto);
}

bool FormEsercizio::rispondi(const Risposta &risposta)
{
    mostraEsito(risposta.giusta);
    const bool cambiato = cambiaConteggio(risposta.conteggio, risposta.delta);
    if (!risposta.esito.isEmpty())
        annuncia(risposta.esito);
    else
        annuncia(risposta.giusta ? QStringLiteral("Risposta esatta")
                                 : QStringLiteral("Risposta sbagliata"));
    if (!cambiato && m_fine == AllaFineDelConteggio::SiFerma)
        return false;
    switch (risposta.suono) {
    case Suono::Esatto:
        m_contesto.coloriSuoni.SuonoEsatto();
        break;
    case Suono::Errato:
        m_contesto.coloriSuoni.SuonoErrato();
        break;
    case Suono::Nessuno:
        break;
    }
    return cambiato;
}

bool FormEsercizio::cambiaConteggio(Conteggio conteggio, int delta)
{
    // A change that would leave the range fails and leaves the counter as it
    // was; the label still shows the value kept (see the class comment).
    const bool esatti = conteggio == Conteggio::Esatti;
    Contatore &contatore = esatti ? m_contesto.modulo.ContaEsatti : m_contesto.modulo.ContaErrati;
    const bool cambiato = contatore.aggiungi(delta);
    if (QLabel *etichetta = esatti ? m_etichettaEsatti : m_etichettaErrati)
        scriviConteggio(etichetta, NumeroInTesto(contatore.valore()));
    return cambiato;
}

void FormEsercizio::azzera()
{
    scriviConteggio(m_etichettaEsatti, QStringLiteral("0"));
    if (m_etichettaErrati)
        scriviConteggio(m_etichettaErrati, QStringLiteral("0"));
    m_contesto.modulo.azzeraConteggi();
    annuncia(QStringLiteral("Conteggio azzerato"));
}

void FormEsercizio::esci()
{
    m_uscita.chiedi();
}

void FormEsercizio::informazioni()
{
    if (m_informazioni)
        return;
    m_informazioni = MostraInformazioni(this, m_contesto.autore);
}

void FormEsercizio::closeEvent(QCloseEvent *event)
{
    if (!m_uscita.rifiutaChiusura(event))
        QMainWindow::closeEvent(event);
}
