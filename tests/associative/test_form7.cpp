#include "exercises/associative/form7.h"
#include "feedback/colours.h"
#include "shell/number_text.h"
#include "shell/screen_support.h"
#include "support/fixture.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// How Enter is pressed in the answer box.
enum class Invio { Semplice, ConShift, ConCtrl, Tastierino, Tenuto };
// How the typed total is judged.
enum class Esito { Giusto, Sbagliato, NonNumero };

// The index of a background colour drawn on purpose.
double coloreIndice(int index)
{
    return ScriptedRandom::forIndex(index - 1, 18);
}

// The board every test opens on. Hidden pairs 1.500 + 500, 6.000 + 0 and
// 1.700 + 2.300, total 12000; every place drawn is box 2, so the last two
// numbers wrap round to boxes 0 and 1.
const QStringList TavolaNota = {"1.700", "2.300", "1.500", "500", "6.000", "0"};
constexpr int TotaleNoto = 12000;

void pushTavolaNota(ScriptedRandom &random)
{
    random.push(coloreIndice(3));
    random.pushIndex(1, 9);
    random.pushIndex(14, 20);
    random.pushIndex(5, 9);
    random.pushIndex(59, 60);
    random.pushIndex(3, 9);
    random.pushIndex(16, 40);
    for (int k = 0; k < 6; ++k)
        random.pushIndex(2, 6);
}

// The board that follows a right total: 100 + 900 three times, in order.
const QStringList TavolaSeguente = {"100", "900", "100", "900", "100", "900"};

void pushTavolaSeguente(ScriptedRandom &random)
{
    random.push(coloreIndice(5));
    for (int k = 0; k < 6; ++k)
        random.push(0.0);
    for (int k = 0; k < 6; ++k)
        random.pushIndex(0, 6);
}

QLabel *etichetta(QWidget *form, const QString &name)
{
    auto *label = form->findChild<QLabel *>(name);
    if (!label)
        qWarning() << "no label" << name;
    return label;
}

QLabel *casella(QWidget *form, int i)
{
    return etichetta(form, QStringLiteral("Label3(%1)").arg(i));
}

QLabel *risultato(QWidget *form, int k)
{
    return etichetta(form, QStringLiteral("Label4(%1)").arg(k));
}

QTextEdit *risposta(QWidget *form)
{
    return form->findChild<QTextEdit *>(QStringLiteral("Text1"));
}

Colore coloreTesto(const QWidget *widget)
{
    return widget->palette().color(widget->foregroundRole()).rgb() & 0xFFFFFF;
}

QStringList didascalie(QWidget *form, int count, QLabel *(*get)(QWidget *, int))
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << get(form, i)->text();
    return captions;
}

// Keys as the pupil types them; keyClicks cannot send accented letters.
void digita(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void premiInvio(QWidget *box, Invio invio)
{
    switch (invio) {
    case Invio::Semplice:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Invio::ConShift:
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case Invio::ConCtrl:
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        break;
    case Invio::Tastierino:
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Invio::Tenuto:
        // As the window system reports a held key: repeated presses, each
        // after a repeated release, and one real release at the end.
        QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                                 true);
            QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                                 true);
        }
        QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             false);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Invio)
Q_DECLARE_METATYPE(Esito)

class TestForm7 : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void newBoard();
    void clickSequences_data();
    void clickSequences();
    void clickNeedsPressAndReleaseOnOneBox();
    void typedTotal_data();
    void typedTotal();
    void wrongTotalsCostAPointEach();
    void counterAtItsEnds_data();
    void counterAtItsEnds();
    void hiddenAnswerBoxTakesNoKeys();
    void noByKeyboardKeepsHalfTypedTotal();

private:
    // Opens Form7 on the known board, as the menu does.
    std::unique_ptr<Form7> apri(Fixture &f);
    // Clicks the hidden pairs: the answer box shows.
    void faiLeSomme(QWidget *form);
};

void TestForm7::initTestCase()
{
    ScreenTest::initTestCase();
    QCOMPARE(QLocale().language(), QLocale::Italian);
}

std::unique_ptr<Form7> TestForm7::apri(Fixture &f)
{
    pushTavolaNota(f.random);
    auto form = std::make_unique<Form7>(f.contesto);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning() << "Form7 did not become active";
    form->attiva();
    return form;
}

void TestForm7::faiLeSomme(QWidget *form)
{
    for (int i : {2, 3, 4, 5, 0, 1})
        QTest::mouseClick(casella(form, i), Qt::LeftButton);
}

void TestForm7::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");

    const QString sans = QStringLiteral("MS Sans Serif");
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Label3(%1)").arg(i);
        QTest::newRow(qPrintable(name))
            << name << QRect(360 + 1200 * i, 600, 855, 735) << QString() << sans << 12.0;
    }
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("Label2(%1)").arg(i);
        QTest::newRow(qPrintable(name))
            << name << QRect(1200 + 1200 * i, 720, 375, 375) << "+" << sans << 18.0;
    }
    QTest::newRow("Label2(7)") << "Label2(7)" << QRect(7320, 720, 375, 375) << "=" << sans << 18.0;
    for (int k = 0; k < 3; ++k) {
        const QString name = QStringLiteral("Label4(%1)").arg(k);
        QTest::newRow(qPrintable(name))
            << name << QRect(600 + 2400 * k, 1800, 2055, 735) << QString() << sans << 18.0;
    }
    QTest::newRow("Label2(5)") << "Label2(5)" << QRect(2640, 1920, 375, 375) << "+" << sans << 18.0;
    QTest::newRow("Label2(6)") << "Label2(6)" << QRect(5040, 1920, 375, 375) << "+" << sans << 18.0;
    QTest::newRow("Label2(9)") << "Label2(9)" << QRect(7560, 1920, 375, 375) << "=" << sans << 18.0;
    QTest::newRow("Text1") << "Text1" << QRect(2400, 2760, 3495, 1215) << QString() << "Arial"
                           << 26.25;
    QTest::newRow("Label7(0)") << "Label7(0)" << QRect(1080, 4200, 5775, 495)
                               << "clicca nelle caselle per associare i numeri" << sans << 12.0;
    QTest::newRow("ComandoIconaSi")
        << "ComandoIconaSi" << QRect(8280, 240, 975, 855) << QString() << QString() << 0.0;
    QTest::newRow("ComandoIconaNo")
        << "ComandoIconaNo" << QRect(8280, 240, 975, 855) << QString() << QString() << 0.0;
    QTest::newRow("Label1") << "Label1" << QRect(8520, 1560, 735, 375) << "punti"
                            << "Arial" << 12.0;
    QTest::newRow("EtichettaEsatti")
        << "EtichettaEsatti" << QRect(8400, 2040, 975, 615) << "quantiesatti"
        << "Arial" << 18.0;
}

void TestForm7::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(double, points);

    Fixture f;
    Form7 form(f.contesto);
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(),
             rettangoloTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->pixmap().isNull())
        QCOMPARE(label->text(), caption);
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSizeF(), points);
        QVERIFY(widget->font().bold());
    }
    QCOMPARE(f.random.used(), 0u);
}

void TestForm7::newBoard()
{
    Fixture f;
    f.modulo.Numero = 77;
    auto form = apri(f);

    QCOMPARE(f.random.remaining(), 0u);
    QCOMPARE(coloreSfondo(form->centralWidget()), TabellaColori[2]);
    QCOMPARE(f.modulo.Numero, TotaleNoto);
    QCOMPARE(didascalie(form.get(), 6, casella), TavolaNota);
    QCOMPARE(didascalie(form.get(), 3, risultato), QStringList({"", "", ""}));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(coloreSfondo(casella(form.get(), i)), Bianco);
        QCOMPARE(coloreTesto(casella(form.get(), i)), Nero);
        QCOMPARE(casella(form.get(), i)->frameShape(), QFrame::Box);
    }
    QCOMPARE(coloreSfondo(risultato(form.get(), 0)), ColorePalette(8));
    QCOMPARE(coloreSfondo(risultato(form.get(), 1)), Bianco);
    QCOMPARE(coloreSfondo(risultato(form.get(), 2)), Bianco);
    QVERIFY(form->findChild<QLabel *>("Label2(8)") == nullptr);
    QVERIFY(!risposta(form.get())->isVisible());
    QVERIFY(risposta(form.get())->toPlainText().isEmpty());
    QCOMPARE(etichetta(form.get(), "EtichettaEsatti")->text(), QStringLiteral("0"));
    QVERIFY(etichetta(form.get(), "ComandoIconaSi")->isVisible());
    QVERIFY(etichetta(form.get(), "ComandoIconaNo")->isVisible());
    QVERIFY(f.player.cues.empty());
}

void TestForm7::clickSequences_data()
{
    // Box colours and result colours are palette indices, -1 for white.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QList<int>>("resultColours");
    QTest::addColumn<QList<int>>("boxColours");
    QTest::addColumn<bool>("answerShown");

    QTest::newRow("one click") << QList<int>{4} << QStringList{"", "", ""} << QList<int>{8, -1, -1}
                               << QList<int>{-1, -1, -1, -1, 8, -1} << false;
    QTest::newRow("one pair") << QList<int>{4, 5} << QStringList{"6.000", "", ""}
                              << QList<int>{8, 9, -1} << QList<int>{-1, -1, -1, -1, 8, 8} << false;
    QTest::newRow("two pairs") << QList<int>{2, 3, 4, 5} << QStringList{"2.000", "6.000", ""}
                               << QList<int>{8, 9, 10} << QList<int>{-1, -1, 8, 8, 9, 9} << false;
    QTest::newRow("the three hidden pairs")
        << QList<int>{2, 3, 4, 5, 0, 1} << QStringList{"2.000", "6.000", "4.000"}
        << QList<int>{8, 9, 10} << QList<int>{10, 10, 8, 8, 9, 9} << true;
    QTest::newRow("pairs that are not hidden pairs")
        << QList<int>{0, 2, 1, 3, 5, 4} << QStringList{"3.200", "2.800", "6.000"}
        << QList<int>{8, 9, 10} << QList<int>{8, 9, 8, 9, 10, 10} << true;
    QTest::newRow("the same box twice")
        << QList<int>{4, 4, 0, 0, 5, 5} << QStringList{"12.000", "3.400", "0"}
        << QList<int>{8, 9, 10} << QList<int>{9, -1, -1, -1, 8, 10} << true;
    QTest::newRow("boxes used twice take the later colour")
        << QList<int>{2, 3, 2, 4, 3, 4} << QStringList{"2.000", "7.500", "6.500"}
        << QList<int>{8, 9, 10} << QList<int>{-1, -1, 9, 10, 10, -1} << true;
    QTest::newRow("clicks after the third sum are ignored")
        << QList<int>{2, 3, 4, 5, 0, 1, 0, 3, 5, 5, 1} << QStringList{"2.000", "6.000", "4.000"}
        << QList<int>{8, 9, 10} << QList<int>{10, 10, 8, 8, 9, 9} << true;
}

void TestForm7::clickSequences()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, results);
    QFETCH(QList<int>, resultColours);
    QFETCH(QList<int>, boxColours);
    QFETCH(bool, answerShown);

    Fixture f;
    auto form = apri(f);
    for (int i : clicks)
        QTest::mouseClick(casella(form.get(), i), Qt::LeftButton);

    QCOMPARE(didascalie(form.get(), 6, casella), TavolaNota);
    QCOMPARE(didascalie(form.get(), 3, risultato), results);
    for (int k = 0; k < 3; ++k) {
        const Colore atteso = resultColours[k] < 0 ? Bianco : ColorePalette(resultColours[k]);
        QCOMPARE(coloreSfondo(risultato(form.get(), k)), atteso);
        QCOMPARE(coloreTesto(risultato(form.get(), k)), Nero);
    }
    for (int i = 0; i < 6; ++i) {
        const bool cliccata = boxColours[i] >= 0;
        QCOMPARE(coloreSfondo(casella(form.get(), i)),
                 cliccata ? ColorePalette(boxColours[i]) : Bianco);
        QCOMPARE(coloreTesto(casella(form.get(), i)), cliccata ? Bianco : Nero);
    }
    QCOMPARE(risposta(form.get())->isVisible(), answerShown);
    if (answerShown)
        QCOMPARE(QApplication::focusWidget(), risposta(form.get()));

    // Clicks alone never score, sound or draw.
    QCOMPARE(f.modulo.ContaEsatti.value(), 0);
    QCOMPARE(f.modulo.Numero, TotaleNoto);
    QVERIFY(f.player.cues.empty());
    QCOMPARE(f.random.remaining(), 0u);
}

void TestForm7::clickNeedsPressAndReleaseOnOneBox()
{
    Fixture f;
    auto form = apri(f);
    QLabel *da = casella(form.get(), 2);
    QLabel *a = casella(form.get(), 3);
    QTest::mousePress(da, Qt::LeftButton);
    QTest::mouseRelease(a, Qt::LeftButton);
    QTest::mouseClick(da, Qt::RightButton);
    QCOMPARE(coloreSfondo(da), Bianco);
    QCOMPARE(coloreSfondo(a), Bianco);

    // The next real click still starts the first pair.
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(da, Qt::LeftButton);
    QCOMPARE(risultato(form.get(), 0)->text(), QStringLiteral("2.000"));

    // A double click, as the window system delivers it, is two clicks: the
    // same box twice.
    QLabel *doppio = casella(form.get(), 4);
    QTest::mousePress(doppio, Qt::LeftButton);
    QTest::mouseRelease(doppio, Qt::LeftButton);
    QTest::mousePress(doppio, Qt::LeftButton);
    QTest::mouseDClick(doppio, Qt::LeftButton);
    QTest::mouseRelease(doppio, Qt::LeftButton);
    QCOMPARE(risultato(form.get(), 1)->text(), QStringLiteral("12.000"));
}

void TestForm7::typedTotal_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretLeft");
    QTest::addColumn<Invio>("invio");
    QTest::addColumn<Esito>("esito");

    const auto riga = [](const char *name, const QString &typed, Esito esito,
                         Invio invio = Invio::Semplice, int caretLeft = 0,
                         const QString &pasted = QString()) {
        QTest::newRow(name) << pasted << typed << caretLeft << invio << esito;
    };
    riga("digits", "12000", Esito::Giusto);
    riga("grouped", "12.000", Esito::Giusto);
    riga("zero decimals", "12000,00", Esito::Giusto);
    riga("grouped with zero decimals", "12.000,0", Esito::Giusto);
    riga("half is wrong", "12000,5", Esito::Sbagliato);
    riga("another thousand", "11.000", Esito::Sbagliato);
    riga("negative", "-12000", Esito::Sbagliato);
    riga("plus sign", "+12000", Esito::Giusto);
    riga("blanks around", "  12000  ", Esito::Giusto);
    riga("pasted line breaks and tab around", QString(), Esito::Giusto, Invio::Semplice, 0,
         QStringLiteral("\n\t12000 \n\n"));
    riga("pasted then typed", "000", Esito::Giusto, Invio::Semplice, 0, QStringLiteral("12"));
    riga("Enter before the number", "12000", Esito::Giusto, Invio::Semplice, 5);
    riga("empty box", QString(), Esito::NonNumero);
    riga("blanks only", "   ", Esito::NonNumero);
    riga("letters", "abc", Esito::NonNumero);
    riga("accented letters", QStringLiteral("dodicimilà"), Esito::NonNumero);
    riga("digits and a word", "12000 euro", Esito::NonNumero);
    riga("Enter inside the number", "12000", Esito::NonNumero, Invio::Semplice, 2);
    riga("point is no decimal separator", "12000.0", Esito::NonNumero);
    riga("exponent", "12e3", Esito::NonNumero);
    riga("beyond the fixed-point range", "1000000000000000", Esito::NonNumero);
    riga("largest fixed-point value", "922337203685477,5807", Esito::Sbagliato);
    riga("digits rounded away", "12000,00001", Esito::Sbagliato);
    riga("Shift+Enter", "12000", Esito::Giusto, Invio::ConShift);
    riga("Shift+Enter inside the number", "12000", Esito::NonNumero, Invio::ConShift, 3);
    riga("Ctrl+Enter", "12000", Esito::Giusto, Invio::ConCtrl);
    riga("keypad Enter", "12000", Esito::Giusto, Invio::Tastierino);
    riga("held Enter", "12000", Esito::Giusto, Invio::Tenuto);
    riga("held Enter on a wrong total", "1", Esito::Sbagliato, Invio::Tenuto);
    riga("held Enter on an empty box", QString(), Esito::NonNumero, Invio::Tenuto);
}

void TestForm7::typedTotal()
{
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(int, caretLeft);
    QFETCH(Invio, invio);
    QFETCH(Esito, esito);

    Fixture f;
    auto form = apri(f);
    faiLeSomme(form.get());
    QTextEdit *box = risposta(form.get());
    QVERIFY(box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);

    box->insertPlainText(pasted);
    digita(box, typed);
    for (int i = 0; i < caretLeft; ++i)
        QTest::keyClick(box, Qt::Key_Left);
    if (esito == Esito::Giusto) {
        f.random.pushIndex(1, 4);
        pushTavolaSeguente(f.random);
    }
    premiInvio(box, invio);
    QCOMPARE(f.random.remaining(), 0u);

    auto *iconaSi = etichetta(form.get(), "ComandoIconaSi");
    auto *iconaNo = etichetta(form.get(), "ComandoIconaNo");
    auto *punti = etichetta(form.get(), "EtichettaEsatti");
    QVERIFY(box->toPlainText().isEmpty());
    switch (esito) {
    case Esito::Giusto:
        QVERIFY(iconaSi->isVisible());
        QVERIFY(!iconaNo->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.value(), 1);
        QCOMPARE(punti->text(), QStringLiteral(" 1"));
        QCOMPARE(f.player.cues, std::vector<Cue>{Cue::Si2});
        // A new board: colour, numbers, empty results, the answer box hidden.
        QCOMPARE(coloreSfondo(form->centralWidget()), TabellaColori[4]);
        QCOMPARE(f.modulo.Numero, 3000);
        QCOMPARE(didascalie(form.get(), 6, casella), TavolaSeguente);
        QCOMPARE(didascalie(form.get(), 3, risultato), QStringList({"", "", ""}));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(coloreSfondo(casella(form.get(), i)), Bianco);
        QCOMPARE(coloreSfondo(risultato(form.get(), 0)), ColorePalette(8));
        QCOMPARE(coloreSfondo(risultato(form.get(), 1)), Bianco);
        QVERIFY(!box->isVisible());
        return;
    case Esito::Sbagliato:
        QVERIFY(!iconaSi->isVisible());
        QVERIFY(iconaNo->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.value(), -1);
        QCOMPARE(punti->text(), QStringLiteral("-1"));
        QCOMPARE(f.player.cues, std::vector<Cue>{Cue::No});
        break;
    case Esito::NonNumero:
        QVERIFY(iconaSi->isVisible());
        QVERIFY(iconaNo->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.value(), 0);
        QCOMPARE(punti->text(), QStringLiteral("0"));
        QVERIFY(f.player.cues.empty());
        break;
    }
    // The board stays for another try.
    QCOMPARE(coloreSfondo(form->centralWidget()), TabellaColori[2]);
    QCOMPARE(f.modulo.Numero, TotaleNoto);
    QCOMPARE(didascalie(form.get(), 6, casella), TavolaNota);
    QCOMPARE(didascalie(form.get(), 3, risultato), QStringList({"2.000", "6.000", "4.000"}));
    QVERIFY(box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestForm7::wrongTotalsCostAPointEach()
{
    Fixture f;
    auto form = apri(f);
    faiLeSomme(form.get());
    QTextEdit *box = risposta(form.get());
    auto *punti = etichetta(form.get(), "EtichettaEsatti");

    digita(box, "15000");
    QTest::keyClick(box, Qt::Key_Return);
    digita(box, "12000,5");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(punti->text(), QStringLiteral("-2"));
    QCOMPARE(f.modulo.ContaEsatti.value(), -2);

    // The same board still takes its right total.
    f.random.pushIndex(3, 4);
    pushTavolaSeguente(f.random);
    digita(box, "12.000");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(punti->text(), QStringLiteral("-1"));
    QCOMPARE(f.player.cues, (std::vector<Cue>{Cue::No, Cue::No, Cue::Si4}));
    QCOMPARE(didascalie(form.get(), 6, casella), TavolaSeguente);
    QCOMPARE(f.random.remaining(), 0u);
}

void TestForm7::counterAtItsEnds_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("right total at the top") << 32767 << "12000" << true;
    QTest::newRow("wrong total at the bottom") << -32768 << "1" << false;
}

void TestForm7::counterAtItsEnds()
{
    QFETCH(int, counter);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    Fixture f;
    auto form = apri(f);
    QVERIFY(f.modulo.ContaEsatti.add(counter));
    faiLeSomme(form.get());
    QTextEdit *box = risposta(form.get());
    digita(box, typed);
    QTest::keyClick(box, Qt::Key_Return);

    // The icon has changed; the counter, the sound and the board have not.
    QCOMPARE(etichetta(form.get(), "ComandoIconaSi")->isVisible(), right);
    QCOMPARE(etichetta(form.get(), "ComandoIconaNo")->isVisible(), !right);
    QCOMPARE(f.modulo.ContaEsatti.value(), counter);
    QCOMPARE(etichetta(form.get(), "EtichettaEsatti")->text(), NumeroInTesto(counter));
    QVERIFY(box->toPlainText().isEmpty());
    QVERIFY(box->isVisible());
    QVERIFY(f.player.cues.empty());
    QCOMPARE(didascalie(form.get(), 6, casella), TavolaNota);
    QCOMPARE(didascalie(form.get(), 3, risultato), QStringList({"2.000", "6.000", "4.000"}));
    QCOMPARE(f.random.remaining(), 0u);
}

// After a right total the box hides; what is typed then belongs to nothing.
void TestForm7::hiddenAnswerBoxTakesNoKeys()
{
    Fixture f;
    auto form = apri(f);
    faiLeSomme(form.get());
    QTextEdit *box = risposta(form.get());
    f.random.pushIndex(1, 4);
    pushTavolaSeguente(f.random);
    digita(box, QString::number(TotaleNoto));
    premiInvio(box, Invio::Semplice);
    QCOMPARE(f.modulo.ContaEsatti.value(), 1);
    QVERIFY(!box->isVisible());
    QVERIFY(!box->hasFocus());

    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    digita(target, "77");
    QTest::keyClick(target, Qt::Key_Tab);
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(casella(form.get(), i), Qt::LeftButton);
    QVERIFY(box->isVisible());
    QVERIFY(box->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(f.modulo.ContaEsatti.value(), 1);
    QCOMPARE(f.player.cues.size(), 1u);
    QCOMPARE(f.random.remaining(), 0u);
}

// "Esci", then Tab to No and Enter: the release of that Enter lands in the box.
void TestForm7::noByKeyboardKeepsHalfTypedTotal()
{
    Fixture f;
    auto form = apri(f);
    faiLeSomme(form.get());
    QTextEdit *box = risposta(form.get());
    digita(box, "120");

    auto came = handleNextMessageBox([](QMessageBox *question) {
        QTest::keyClick(question, Qt::Key_Tab);
        QTest::keyPress(question, Qt::Key_Return);
    });
    QMenuBar *bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(form->findChild<QAction *>("mnuEsci")).center());
    QVERIFY(*came);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyRelease(box, Qt::Key_Return);

    QCOMPARE(box->toPlainText(), QStringLiteral("120"));
    QCOMPARE(f.modulo.ContaEsatti.value(), 0);
    QVERIFY(f.player.cues.empty());
    QCOMPARE(f.random.remaining(), 0u);
}

QTEST_MAIN(TestForm7)
#include "test_form7.moc"
