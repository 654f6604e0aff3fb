/*
 * Plays the screen with mouse and keys and checks what the pupil meets: colours, texts, focus,
 * points and sounds. A game queues the known board's random draws, opens the form, clicks three
 * pairs of number boxes to bring up the answer box, then types a total and presses Enter. A right
 * total that changes the points draws again, for a sound and a new board, so those draws are
 * queued before the key. The known board holds 1700, 2300, 1500, 500, 6000 and 0, which make
 * 12000; the next one holds 100 and 900 three times.
 */
#include "core/feedback/colori.h"
#include "core/numero_testo.h"
#include "exercises/associative/form7.h"
#include "shell/controls/clickable_label.h"
#include "shell/controls/status_announcer.h"
#include "shell/impaginazione.h"
#include "support/associative_boards.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

namespace {

// How the typed total is judged.
enum class Verdict { Right, Wrong, NotANumber };

QLabel *label(QWidget *form, const QString &name)
{
    auto *label = form->findChild<QLabel *>(name);
    // Callers use the result unchecked, so the missing name is written out before a null pointer
    // ends the run.
    if (!label)
        qWarning() << "no label" << name;
    return label;
}

QLabel *numberBox(QWidget *form, int i)
{
    return label(form, QStringLiteral("Label3(%1)").arg(i));
}

QLabel *resultBox(QWidget *form, int k)
{
    return label(form, QStringLiteral("Label4(%1)").arg(k));
}

QTextEdit *answerBox(QWidget *form)
{
    return form->findChild<QTextEdit *>(QStringLiteral("Text1"));
}

// Reads a row of boxes from left to right; `get` is numberBox or resultBox, which decides the row.
QStringList captions(QWidget *form, int count, QLabel *(*get)(QWidget *, int))
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << get(form, i)->text();
    return captions;
}

// Keys as the pupil types them; keyClicks cannot send accented letters.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Qt numbers the keys of accented letters by their capitals: à (U+00E0) goes out as key
        // 0xC0, that of À, with the small letter as its text.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

} // namespace

// Qt Test keeps data columns as metatypes, so Verdict needs this to be one. The macro specialises
// a Qt template and must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Verdict)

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
    // Qt Test finds a data function by the test's name, so the keyboard run needs one of its own
    // to get the same rows.
    void clickSequencesByKeyboard_data() { clickSequences_data(); }
    void clickSequencesByKeyboard();
    void keyboardGameAndNames();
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
    Form7 *open(Fixture &f);
    // Clicks the hidden pairs: the answer box shows.
    void makeTheSums(QWidget *form);
    // Boxes clicked by Tab and Space rather than the mouse.
    bool m_byKeyboard = false;
};

void TestForm7::initTestCase()
{
    ScreenTest::initTestCase();
    // The texts expected in these tests group thousands with a point and take a comma for
    // decimals. Under another language they would fail for a reason that has nothing to do with
    // the form.
    QCOMPARE(QLocale().language(), QLocale::Italian);
}

Form7 *TestForm7::open(Fixture &f)
{
    // The draws must be waiting before the form opens, because it is the opening that draws the
    // board; building the form draws nothing.
    pushKnownBoard(f.random);
    auto *form = new Form7(f.contesto);
    openAsFromMenu(form);
    return form;
}

void TestForm7::makeTheSums(QWidget *form)
{
    // The sums come out as 2.000, 6.000 and 4.000, in this order, and the tests that read the
    // result boxes afterwards count on it.
    for (int i : {2, 3, 4, 5, 0, 1})
        QTest::mouseClick(numberBox(form, i), Qt::LeftButton);
}

void TestForm7::layout_data()
{
    QTest::addColumn<QString>("name");
    // The design places in twips, here in pixels: 15 twips make one.
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");

    const QString sans = QStringLiteral("MS Sans Serif");
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Label3(%1)").arg(i);
        QTest::newRow(qPrintable(name))
            << name << QRect(24 + 80 * i, 40, 57, 49) << QString() << sans << 12.0;
    }
    // Each sign fills the gap between two boxes and shares a pixel column with both: box 0 covers
    // x 24 to 80, this sign 80 to 104, and box 1 starts at 104.
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("Label2(%1)").arg(i);
        QTest::newRow(qPrintable(name))
            << name << QRect(80 + 80 * i, 48, 25, 25) << "+" << sans << 18.0;
    }
    QTest::newRow("Label2(7)") << "Label2(7)" << QRect(488, 48, 25, 25) << "=" << sans << 18.0;
    for (int k = 0; k < 3; ++k) {
        const QString name = QStringLiteral("Label4(%1)").arg(k);
        QTest::newRow(qPrintable(name))
            << name << QRect(40 + 160 * k, 120, 137, 49) << QString() << sans << 18.0;
    }
    QTest::newRow("Label2(5)") << "Label2(5)" << QRect(176, 128, 25, 25) << "+" << sans << 18.0;
    QTest::newRow("Label2(6)") << "Label2(6)" << QRect(336, 128, 25, 25) << "+" << sans << 18.0;
    QTest::newRow("Label2(9)") << "Label2(9)" << QRect(504, 128, 25, 25) << "=" << sans << 18.0;
    QTest::newRow("Text1") << "Text1" << QRect(160, 184, 233, 81) << QString() << "Arial" << 26.25;
    QTest::newRow("Label7(0)") << "Label7(0)" << QRect(72, 280, 385, 33)
                               << "clicca nelle caselle per associare i numeri" << sans << 12.0;
    // The two icons lie in the same place, so a verdict shows by hiding one of them. An empty
    // family tells the test to leave the font unchecked.
    QTest::newRow("ComandoIconaSi")
        << "ComandoIconaSi" << QRect(552, 16, 65, 57) << QString() << QString() << 0.0;
    QTest::newRow("ComandoIconaNo")
        << "ComandoIconaNo" << QRect(552, 16, 65, 57) << QString() << QString() << 0.0;
    QTest::newRow("Label1") << "Label1" << QRect(568, 104, 49, 25) << "punti"
                            << "Arial" << 12.0;
    // This is the caption from the design, found only while the form has not been opened; newBoard
    // finds the score here instead.
    QTest::newRow("EtichettaEsatti")
        << "EtichettaEsatti" << QRect(560, 136, 65, 41) << "quantiesatti"
        << "Arial" << 18.0;
}

void TestForm7::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(double, points);

    Fixture &f = fixture();
    // Built but never opened, so that the labels still hold the design's captions.
    Form7 form(f.contesto);
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), pixels);
    // A label that shows a picture has no caption to compare, and the answer box is no label, so
    // its empty caption in the data is not looked at.
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->pixmap().isNull())
        QCOMPARE(label->text(), caption);
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSizeF(), points);
        QVERIFY(widget->font().bold());
    }
    // A constructor that used a draw would shift all the known draws that open() queues.
    QCOMPARE(f.random.used(), 0u);
}

void TestForm7::newBoard()
{
    Fixture &f = fixture();
    auto form = open(f);

    // The background comes with the board: entry 2 of the table for the known board, entry 4 for
    // the next one.
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[2]);
    QCOMPARE(captions(form, 6, numberBox), KnownBoard);
    QCOMPARE(captions(form, 3, resultBox), QStringList({"", "", ""}));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(backgroundColour(numberBox(form, i)), Bianco);
        QCOMPARE(textColour(numberBox(form, i)), Nero);
        QCOMPARE(numberBox(form, i)->frameShape(), QFrame::Box);
    }
    // The first result box is already in the colour that the first pair will get; the other two
    // stay white until the pair before theirs is made.
    QCOMPARE(backgroundColour(resultBox(form, 0)), ColorePalette(8));
    QCOMPARE(backgroundColour(resultBox(form, 1)), Bianco);
    QCOMPARE(backgroundColour(resultBox(form, 2)), Bianco);
    // Searched for directly, because label() would warn about a name that is meant to be absent.
    QVERIFY(form->findChild<QLabel *>("Label2(8)") == nullptr);
    QVERIFY(!answerBox(form)->isVisible());
    QVERIFY(answerBox(form)->toPlainText().isEmpty());
    QCOMPARE(label(form, "EtichettaEsatti")->text(), QStringLiteral("0"));
    // Nothing has been judged yet, so neither icon is hidden.
    QVERIFY(label(form, "ComandoIconaSi")->isVisible());
    QVERIFY(label(form, "ComandoIconaNo")->isVisible());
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

    // Half a pair colours its box but writes no sum, and the result box keeps the colour it had
    // from the start.
    QTest::newRow("one click") << QList<int>{4} << QStringList{"", "", ""} << QList<int>{8, -1, -1}
                               << QList<int>{-1, -1, -1, -1, 8, -1} << false;
    // 6000 + 0 makes the sum. The second result box turns to colour 9 at once, before any click of
    // the second pair.
    QTest::newRow("one pair") << QList<int>{4, 5} << QStringList{"6.000", "", ""}
                              << QList<int>{8, 9, -1} << QList<int>{-1, -1, -1, -1, 8, 8} << false;
    QTest::newRow("two pairs") << QList<int>{2, 3, 4, 5} << QStringList{"2.000", "6.000", ""}
                               << QList<int>{8, 9, 10} << QList<int>{-1, -1, 8, 8, 9, 9} << false;
    QTest::newRow("the three hidden pairs")
        << QList<int>{2, 3, 4, 5, 0, 1} << QStringList{"2.000", "6.000", "4.000"}
        << QList<int>{8, 9, 10} << QList<int>{10, 10, 8, 8, 9, 9} << true;
    // Any two boxes may be paired: 1700 + 1500, 2300 + 500 and 0 + 6000. The answer box needs
    // three sums, whatever they are.
    QTest::newRow("pairs that are not hidden pairs")
        << QList<int>{0, 2, 1, 3, 5, 4} << QStringList{"3.200", "2.800", "6.000"}
        << QList<int>{8, 9, 10} << QList<int>{8, 9, 8, 9, 10, 10} << true;
    // A box added to itself counts as a pair: 6000 twice, 1700 twice, and 0 twice, whose sum is
    // written as 0 and not left empty.
    QTest::newRow("the same box twice")
        << QList<int>{4, 4, 0, 0, 5, 5} << QStringList{"12.000", "3.400", "0"}
        << QList<int>{8, 9, 10} << QList<int>{9, -1, -1, -1, 8, 10} << true;
    // 1500 + 500, 1500 + 6000 and 500 + 6000. Box 2 goes from colour 8 to 9, box 3 from 8 to 10
    // and box 4 from 9 to 10.
    QTest::newRow("boxes used twice take the later colour")
        << QList<int>{2, 3, 2, 4, 3, 4} << QStringList{"2.000", "7.500", "6.500"}
        << QList<int>{8, 9, 10} << QList<int>{-1, -1, 9, 10, 10, -1} << true;
    // The five extra clicks leave sums and colours as in the row of the three hidden pairs.
    QTest::newRow("clicks after the third sum are ignored")
        << QList<int>{2, 3, 4, 5, 0, 1, 0, 3, 5, 5, 1} << QStringList{"2.000", "6.000", "4.000"}
        << QList<int>{8, 9, 10} << QList<int>{10, 10, 8, 8, 9, 9} << true;
}

void TestForm7::clickSequencesByKeyboard()
{
    // clickSequences reads the current row itself. A failed check there returns only from that
    // function, so the flag is still put back for the tests that follow.
    m_byKeyboard = true;
    clickSequences();
    m_byKeyboard = false;
}

// The whole board from the keyboard, read as a screen reader reads it.
void TestForm7::keyboardGameAndNames()
{
    Fixture &f = fixture();
    auto form = open(f);
    // The form opens with no number box in focus; the first Tab then reaches box 0.
    QVERIFY(!qobject_cast<ClickableLabel *>(QApplication::focusWidget()));
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    // An empty result box is named by its place; once it holds a sum, the sum is its name.
    QCOMPARE(name(resultBox(form, 0)), QStringLiteral("risultato 1"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), numberBox(form, 0));
    // Each key handled in full, as the pupil's come one at a time.
    QCoreApplication::processEvents();
    for (int i : {2, 3, 4, 5, 0, 1}) {
        pressByKeyboard(numberBox(form, i));
        QCoreApplication::processEvents();
    }
    // A box's colour tells nothing to a screen reader, so a box used in a pair is also marked as
    // selected. Its name stays the number alone.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(name(numberBox(form, i)), KnownBoard[i]);
        QVERIFY(QAccessible::queryAccessibleInterface(numberBox(form, i))->state().selected);
    }
    QCOMPARE(name(resultBox(form, 2)), QStringLiteral("4.000"));
    QTextEdit *box = answerBox(form);
    QCOMPARE(QApplication::focusWidget(), box);
    // The box shows no question: its name is the total asked for, the
    // numbers whole for a voice.
    QCOMPARE(name(box), QStringLiteral("2000 + 6000 + 4000"));
    // Each sum told as it is written, the last with the total asked for.
    auto *announcer = form->findChild<StatusAnnouncer *>();
    // The text may arrive after the click has returned, so the test waits for it. Its numbers have
    // no grouping point, unlike the sums in the boxes.
    QTRY_COMPARE(announcer->text(),
                 QStringLiteral("1700 + 2300 = 4000. Scrivi il totale di 2000 + 6000 + 4000."));

    // The same draws, score and cue as the mouse's right total.
    f.random.pushIndex(1, 4);
    // The sound is drawn before the board, so its draw is queued first: index 1 of 4 plays Si2.
    pushNextBoard(f.random);
    typeKeys(box, QStringLiteral("12.000"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QCOMPARE(f.player.cues, std::vector<Cue>{Cue::Si2});
    // On to the new board from its first box.
    QCOMPARE(QApplication::focusWidget(), numberBox(form, 0));
    QTRY_COMPARE(announcer->text(), QStringLiteral("Risposta esatta. punti 1. Nuovi numeri."));
    // The marks go with the old board, or the new numbers would be read as already used.
    QVERIFY(!QAccessible::queryAccessibleInterface(numberBox(form, 0))->state().selected);
}

void TestForm7::clickSequences()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, results);
    QFETCH(QList<int>, resultColours);
    QFETCH(QList<int>, boxColours);
    QFETCH(bool, answerShown);

    // The same steps and checks serve mouse and keyboard, so both ways of playing must leave the
    // same board; m_byKeyboard picks the way.
    Fixture &f = fixture();
    auto form = open(f);
    for (int i : clicks) {
        if (m_byKeyboard)
            pressByKeyboard(numberBox(form, i));
        else
            QTest::mouseClick(numberBox(form, i), Qt::LeftButton);
    }

    QCOMPARE(captions(form, 6, numberBox), KnownBoard);
    QCOMPARE(captions(form, 3, resultBox), results);
    for (int k = 0; k < 3; ++k) {
        const Colore expected = resultColours[k] < 0 ? Bianco : ColorePalette(resultColours[k]);
        QCOMPARE(backgroundColour(resultBox(form, k)), expected);
        QCOMPARE(textColour(resultBox(form, k)), Nero);
    }
    for (int i = 0; i < 6; ++i) {
        const bool clicked = boxColours[i] >= 0;
        QCOMPARE(backgroundColour(numberBox(form, i)),
                 clicked ? ColorePalette(boxColours[i]) : Bianco);
        // A box used in a pair turns its text white on the colour, while the result boxes keep
        // black text on theirs.
        QCOMPARE(textColour(numberBox(form, i)), clicked ? Bianco : Nero);
    }
    QCOMPARE(answerBox(form)->isVisible(), answerShown);
    // (The keyboard takes the focus on to the clicks that follow.)
    if (answerShown && !m_byKeyboard)
        QCOMPARE(QApplication::focusWidget(), answerBox(form));

    // Clicks alone never score, sound or draw.
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QVERIFY(f.player.cues.empty());
    // Opening the form used up the known board's draws, and the clicks asked for no more.
    QCOMPARE(f.random.remaining(), 0u);

    // Whatever the pairs made, the total asked for is the six numbers'.
    if (answerShown) {
        f.random.pushIndex(1, 4);
        pushNextBoard(f.random);
        // In the keyboard run, ignored clicks after the third sum can leave the focus on a number
        // box, so it is brought back before typing.
        answerBox(form)->setFocus();
        typeKeys(answerBox(form), QString::number(KnownTotal));
        QTest::keyClick(answerBox(form), Qt::Key_Return);
        QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
        QCOMPARE(captions(form, 6, numberBox), NextBoard);
    }
}

void TestForm7::clickNeedsPressAndReleaseOnOneBox()
{
    Fixture &f = fixture();
    auto form = open(f);
    QLabel *from = numberBox(form, 2);
    QLabel *to = numberBox(form, 3);
    // A press on one box let go on another is no click on either, and the right button does not
    // count at all.
    QTest::mousePress(from, Qt::LeftButton);
    QTest::mouseRelease(to, Qt::LeftButton);
    QTest::mouseClick(from, Qt::RightButton);
    QCOMPARE(backgroundColour(from), Bianco);
    QCOMPARE(backgroundColour(to), Bianco);

    // The next real click still starts the first pair.
    QTest::mouseClick(to, Qt::LeftButton);
    QTest::mouseClick(from, Qt::LeftButton);
    QCOMPARE(resultBox(form, 0)->text(), QStringLiteral("2.000"));

    // A double click, as the window system delivers it, is two clicks: the
    // same box twice.
    QLabel *twice = numberBox(form, 4);
    // The button goes down, comes up, goes down, sends its double-click event and comes up again.
    // Two clicks must come of it, not three: 6000 + 6000 makes 12.000 and leaves no third click to
    // start a pair.
    QTest::mousePress(twice, Qt::LeftButton);
    QTest::mouseRelease(twice, Qt::LeftButton);
    QTest::mousePress(twice, Qt::LeftButton);
    QTest::mouseDClick(twice, Qt::LeftButton);
    QTest::mouseRelease(twice, Qt::LeftButton);
    QCOMPARE(resultBox(form, 1)->text(), QStringLiteral("12.000"));
}

void TestForm7::typedTotal_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretLeft");
    QTest::addColumn<EnterKey>("enterKey");
    QTest::addColumn<Verdict>("esito");

    // Puts the typed text and its verdict first and gives the rest defaults, so that a plain case
    // stays short; the columns keep their own order.
    const auto row = [](const char *name, const QString &typed, Verdict esito,
                        EnterKey enterKey = EnterKey::Plain, int caretLeft = 0,
                        const QString &pasted = QString()) {
        QTest::newRow(name) << pasted << typed << caretLeft << enterKey << esito;
    };
    row("digits", "12000", Verdict::Right);
    row("grouped", "12.000", Verdict::Right);
    row("zero decimals", "12000,00", Verdict::Right);
    row("grouped with zero decimals", "12.000,0", Verdict::Right);
    row("half is wrong", "12000,5", Verdict::Wrong);
    row("another thousand", "11.000", Verdict::Wrong);
    row("negative", "-12000", Verdict::Wrong);
    row("plus sign", "+12000", Verdict::Right);
    row("blanks around", "  12000  ", Verdict::Right);
    // Only the white space around the number is dropped, line breaks and tabs included. Inside the
    // number it spoils it, as the rows with Enter in the middle show.
    row("pasted line breaks and tab around", QString(), Verdict::Right, EnterKey::Plain, 0,
        QStringLiteral("\n\t12000 \n\n"));
    // The paste leaves the caret at its end, so 12 and then 000 make 12000.
    row("pasted then typed", "000", Verdict::Right, EnterKey::Plain, 0, QStringLiteral("12"));
    // Five steps left from the end of 12000 put the caret before the first digit. A line break
    // there would only be white space in front.
    row("Enter before the number", "12000", Verdict::Right, EnterKey::Plain, 5);
    row("empty box", QString(), Verdict::NotANumber);
    row("blanks only", "   ", Verdict::NotANumber);
    row("letters", "abc", Verdict::NotANumber);
    // The last letter goes through the branch of typeKeys for letters beyond ASCII.
    row("accented letters", QStringLiteral("dodicimilà"), Verdict::NotANumber);
    row("digits and a word", "12000 euro", Verdict::NotANumber);
    // Two steps left put the caret after 120, so the Enter splits the text into 120 and 00.
    row("Enter inside the number", "12000", Verdict::NotANumber, EnterKey::Plain, 2);
    // The point groups thousands and needs three digits after it, so this text is no number at all
    // rather than a wrong one, and costs no point.
    row("point is no decimal separator", "12000.0", Verdict::NotANumber);
    row("exponent", "12e3", Verdict::NotANumber);
    // The range ends at 922337203685477,5807: a signed 64-bit count of ten-thousandths. This
    // number lies beyond it and cannot be read.
    row("beyond the fixed-point range", "1000000000000000", Verdict::NotANumber);
    // The last value in range is still read as a number, so it is judged and costs a point.
    row("largest fixed-point value", "922337203685477,5807", Verdict::Wrong);
    // The fifth decimal is finer than a ten-thousandth. Rounded to four decimals the text would
    // equal 12000, yet it must not pass as right.
    row("digits rounded away", "12000,00001", Verdict::Wrong);
    row("Shift+Enter", "12000", Verdict::Right, EnterKey::Shift);
    row("Shift+Enter inside the number", "12000", Verdict::NotANumber, EnterKey::Shift, 3);
    row("Ctrl+Enter", "12000", Verdict::Right, EnterKey::Ctrl);
    row("keypad Enter", "12000", Verdict::Right, EnterKey::Keypad);
    // A held key goes on sending Enter, but the total must be judged once: one point and one
    // sound.
    row("held Enter", "12000", Verdict::Right, EnterKey::Held);
    // After the first Enter the box is empty, and the repeats must not bring back the icon that
    // the wrong total has hidden.
    row("held Enter on a wrong total", "1", Verdict::Wrong, EnterKey::Held);
    row("held Enter on an empty box", QString(), Verdict::NotANumber, EnterKey::Held);
}

void TestForm7::typedTotal()
{
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(int, caretLeft);
    QFETCH(EnterKey, enterKey);
    QFETCH(Verdict, esito);

    Fixture &f = fixture();
    auto form = open(f);
    makeTheSums(form);
    QTextEdit *box = answerBox(form);
    QVERIFY(box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);

    // Pasted text goes in without key events, and so can hold the line breaks and tabs that typing
    // would not leave there.
    box->insertPlainText(pasted);
    typeKeys(box, typed);
    for (int i = 0; i < caretLeft; ++i)
        QTest::keyClick(box, Qt::Key_Left);
    // Only a right total draws. The draws are queued here just for that case, and must be there
    // before Enter is pressed.
    if (esito == Verdict::Right) {
        f.random.pushIndex(1, 4);
        pushNextBoard(f.random);
    }
    pressEnter(box, enterKey);

    auto *laughing = label(form, "ComandoIconaSi");
    auto *sad = label(form, "ComandoIconaNo");
    auto *points = label(form, "EtichettaEsatti");
    // The box is emptied whatever the verdict, even when the text was not a number.
    QVERIFY(box->toPlainText().isEmpty());
    switch (esito) {
    case Verdict::Right:
        QVERIFY(laughing->isVisible());
        QVERIFY(!sad->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
        // A score written after an answer leaves room for a sign, so 1 has a blank in front where
        // -1 has its minus. The 0 of a fresh form has no blank.
        QCOMPARE(points->text(), QStringLiteral(" 1"));
        QCOMPARE(f.player.cues, std::vector<Cue>{Cue::Si2});
        // A new board: colour, numbers, empty results, the answer box hidden.
        QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[4]);
        QCOMPARE(captions(form, 6, numberBox), NextBoard);
        QCOMPARE(captions(form, 3, resultBox), QStringList({"", "", ""}));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(backgroundColour(numberBox(form, i)), Bianco);
        QCOMPARE(backgroundColour(resultBox(form, 0)), ColorePalette(8));
        QCOMPARE(backgroundColour(resultBox(form, 1)), Bianco);
        QVERIFY(!box->isVisible());
        // The old board is gone, so the checks for another try below do not apply.
        return;
    case Verdict::Wrong:
        QVERIFY(!laughing->isVisible());
        QVERIFY(sad->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.valore(), -1);
        QCOMPARE(points->text(), QStringLiteral("-1"));
        QCOMPARE(f.player.cues, std::vector<Cue>{Cue::No});
        break;
    // A text that is not a number is no answer: no point, no sound, and both icons stay as they
    // were on opening.
    case Verdict::NotANumber:
        QVERIFY(laughing->isVisible());
        QVERIFY(sad->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
        QCOMPARE(points->text(), QStringLiteral("0"));
        QVERIFY(f.player.cues.empty());
        break;
    }
    // The board stays for another try.
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[2]);
    QCOMPARE(captions(form, 6, numberBox), KnownBoard);
    QCOMPARE(captions(form, 3, resultBox), QStringList({"2.000", "6.000", "4.000"}));
    QVERIFY(box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);

    // ... and still takes its right total.
    f.random.pushIndex(1, 4);
    pushNextBoard(f.random);
    typeKeys(box, QString::number(KnownTotal));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(captions(form, 6, numberBox), NextBoard);
}

void TestForm7::wrongTotalsCostAPointEach()
{
    Fixture &f = fixture();
    auto form = open(f);
    makeTheSums(form);
    QTextEdit *box = answerBox(form);
    auto *points = label(form, "EtichettaEsatti");

    typeKeys(box, "15000");
    QTest::keyClick(box, Qt::Key_Return);
    typeKeys(box, "12000,5");
    QTest::keyClick(box, Qt::Key_Return);
    // Each wrong total takes one point from the same board, and the score may go below zero.
    QCOMPARE(points->text(), QStringLiteral("-2"));
    QCOMPARE(f.modulo.ContaEsatti.valore(), -2);

    // The same board still takes its right total.
    f.random.pushIndex(3, 4);
    pushNextBoard(f.random);
    typeKeys(box, "12.000");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(points->text(), QStringLiteral("-1"));
    // Index 3 of 4 plays Si4. A wrong total has a single sound and needs no draw.
    QCOMPARE(f.player.cues, (std::vector<Cue>{Cue::No, Cue::No, Cue::Si4}));
    QCOMPARE(captions(form, 6, numberBox), NextBoard);
    QCOMPARE(f.random.remaining(), 0u);

    // The new board takes its own total: 100 + 900 three times.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(numberBox(form, i), Qt::LeftButton);
    // Index 0 picks the first of the four sounds for this second right total.
    f.random.pushIndex(0, 4);
    pushNextBoard(f.random);
    typeKeys(box, "3.000");
    QTest::keyClick(box, Qt::Key_Return);
    // From -1 a right total leads to 0, written with the blank in front because an answer has been
    // given.
    QCOMPARE(points->text(), QStringLiteral(" 0"));
}

void TestForm7::counterAtItsEnds_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    // These are the ends of a 16-bit integer: at 32767 a right total cannot add a point, at -32768
    // a wrong one cannot take one away.
    QTest::newRow("right total at the top") << 32767 << "12000" << true;
    QTest::newRow("wrong total at the bottom") << -32768 << "1" << false;
}

void TestForm7::counterAtItsEnds()
{
    QFETCH(int, counter);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    Fixture &f = fixture();
    auto form = open(f);
    // The counter starts at 0, so adding the end value lands exactly on it.
    QVERIFY(f.modulo.ContaEsatti.aggiungi(counter));
    makeTheSums(form);
    QTextEdit *box = answerBox(form);
    typeKeys(box, typed);
    // No draws are queued, not even for the right total: at the end of the range it picks neither
    // a sound nor a new board.
    QTest::keyClick(box, Qt::Key_Return);

    // The icon has changed; the counter, the sound and the board have not.
    QCOMPARE(label(form, "ComandoIconaSi")->isVisible(), right);
    QCOMPARE(label(form, "ComandoIconaNo")->isVisible(), !right);
    QCOMPARE(f.modulo.ContaEsatti.valore(), counter);
    QCOMPARE(label(form, "EtichettaEsatti")->text(), NumeroInTesto(counter));
    // The typed total is cleared even so, and the box stays open on the same board.
    QVERIFY(box->toPlainText().isEmpty());
    QVERIFY(box->isVisible());
    QVERIFY(f.player.cues.empty());
    QCOMPARE(captions(form, 6, numberBox), KnownBoard);
    QCOMPARE(captions(form, 3, resultBox), QStringList({"2.000", "6.000", "4.000"}));
}

// After a right total the box hides; what is typed then belongs to nothing.
void TestForm7::hiddenAnswerBoxTakesNoKeys()
{
    Fixture &f = fixture();
    auto form = open(f);
    makeTheSums(form);
    QTextEdit *box = answerBox(form);
    f.random.pushIndex(1, 4);
    pushNextBoard(f.random);
    typeKeys(box, QString::number(KnownTotal));
    pressEnter(box, EnterKey::Plain);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QVERIFY(!box->isVisible());
    QVERIFY(!box->hasFocus());

    // With the box hidden the focus may be nowhere; the keys then go to the form, where a pupil's
    // would arrive.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    typeKeys(target, "77");
    // Tab moves the focus along the screen and must not bring it into the hidden box.
    QTest::keyClick(target, Qt::Key_Tab);
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(numberBox(form, i), Qt::LeftButton);
    // The three new pairs bring the box back. Had it taken the 77 while hidden, the digits would
    // show now.
    QVERIFY(box->isVisible());
    QVERIFY(box->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), box);
    // Neither the stray keys nor the six clicks have been judged: there is still the one point and
    // the one sound of the right total.
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QCOMPARE(f.player.cues.size(), 1u);
}

// "Esci", then Tab to No and Enter: the release of that Enter lands in the box.
void TestForm7::noByKeyboardKeepsHalfTypedTotal()
{
    Fixture &f = fixture();
    auto form = open(f);
    makeTheSums(form);
    QTextEdit *box = answerBox(form);
    typeKeys(box, "120");

    // The answer is prepared before the menu is clicked, because the question runs its own event
    // loop and the click does not return until it closes.
    auto came = handleNextMessageBox([](QMessageBox *question) {
        QTest::keyClick(question, Qt::Key_Tab);
        // The key goes down and is not let up: the press answers the question, and the release is
        // left for the window that gets the focus next.
        QTest::keyPress(question, Qt::Key_Return);
    });
    QMenuBar *bar = form->menuBar();
    // The item sits on the menu bar itself, with no menu to open, so a click in the middle of its
    // place there is enough.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(form->findChild<QAction *>("mnuEsci")).center());
    QTRY_VERIFY(*came);
    // The release must find the answer box in focus, as it would for a pupil, so the form has to
    // be the active window again first.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyRelease(box, Qt::Key_Return);

    // Had the release counted as an Enter, 120 would have been judged as a wrong total: the box
    // emptied, a point lost and a sound played.
    QCOMPARE(box->toPlainText(), QStringLiteral("120"));
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QVERIFY(f.player.cues.empty());
}

// Makes a full QApplication, which the widgets, their focus and the message box need.
QTEST_MAIN(TestForm7)
#include "test_form7.moc"
