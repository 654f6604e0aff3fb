/*
 * Plays the three pair grids, Form5, Form6 and Form8, through their windows: clicks or key presses
 * go in, and colours, captions, points, icons and sound cues are read back from the widgets and
 * the fixture. The random draws come from one scripted queue, so a test queues the background
 * colour, the fourteen pairs and the twenty-eight places before a form opens, then one cue draw
 * for each right pair before that pair is completed. The helpers at the top turn box numbers and
 * painted colours into plain values for the tests to compare.
 */
#include "core/feedback/colori.h"
#include "shell/controls/clickable_label.h"
#include "shell/controls/status_announcer.h"
#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "shell/navigatore.h"
#include "support/fixture.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int Caselle = 28;
constexpr int Coppie = 14;

// Deals a board whose number k lies in box k, so that boxes 2j and 2j + 1 hold
// pair j. Pair j's first number comes from draw index firsts[j] (0 to 98), or j
// when not given: on Form5 the pairs are then 1 + 99, 2 + 98, ...
void pushBoard(ScriptedRandom &random, int colourIndex, const QList<int> &firsts = {})
{
    // The colour goes in first because the form draws it before the numbers and places; another
    // order would shift each later draw.
    random.push(ScriptedRandom::forColour(colourIndex));
    // firsts may be shorter than fourteen and may repeat: {29, 29} makes pairs 0 and 1 both 30 +
    // 70 on Form5 and leaves pair 2 at 3 + 97.
    for (int j = 0; j < Coppie; ++j)
        random.pushIndex(j < firsts.size() ? firsts[j] : j, 99);
    for (int k = 0; k < Caselle; ++k)
        random.pushIndex(k, Caselle);
}

QLabel *box(QWidget *form, int i)
{
    return form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
}

// By the mouse, or by Tab and Space as a pupil on the keyboard: the same
// handler, so the same outcome.
bool byKeyboard = false;

void click(QWidget *form, int i)
{
    if (byKeyboard)
        pressByKeyboard(box(form, i));
    else
        QTest::mouseClick(box(form, i), Qt::LeftButton);
}

// The palette index a box is painted in with white text, 0 while it is white
// with black text, -1 for anything else.
int boxColour(QWidget *form, int i)
{
    const QLabel *b = box(form, i);
    const Colore background = backgroundColour(b);
    // White is settled before the palette is searched, so a white box gives 0 or -1 and no palette
    // number.
    if (background == Bianco)
        return textColour(b) == Nero ? 0 : -1;
    for (int n = 1; n <= 15; ++n) {
        if (ColorePalette(n) == background)
            return textColour(b) == Bianco ? n : -1;
    }
    return -1;
}

// Palette index of Label2, which shows the colour the next pair will get: one more than the right
// pairs made on this board. A colour outside the palette gives -1.
int indicator(QWidget *form)
{
    const Colore background = backgroundColour(form->findChild<QLabel *>("Label2"));
    for (int n = 0; n <= 15; ++n) {
        if (ColorePalette(n) == background)
            return n;
    }
    return -1;
}

// "both" until the first answer, then "si" or "no".
QString icons(QWidget *form)
{
    // isVisibleTo(form) asks whether the icon would show along with the form, so the answer
    // doesn't hang on the window itself being on screen.
    const bool si = form->findChild<QLabel *>("ComandoIconaSi")->isVisibleTo(form);
    const bool no = form->findChild<QLabel *>("ComandoIconaNo")->isVisibleTo(form);
    return si && no ? QStringLiteral("both")
           : si     ? QStringLiteral("si")
           : no     ? QStringLiteral("no")
                    : QStringLiteral("none");
}

// The texts are in order of box number, not of place on screen, so an index into the list is a box
// number.
QStringList captions(QWidget *form)
{
    QStringList all;
    for (int i = 0; i < Caselle; ++i)
        all << box(form, i)->text();
    return all;
}

} // namespace

class TestFormCoppie : public ScreenTest
{
    Q_OBJECT

private slots:
    void newBoard_data();
    void newBoard();
    void gridPlaces();
    void pairs_data();
    void pairs();
    // The same rows serve both tests; the byKeyboard flag read in click() makes the difference.
    void pairsByKeyboard_data() { pairs_data(); }
    void pairsByKeyboard();
    void keysGoRowByRow();
    void onlyAWholeLeftClickCounts();
    void doubleClickOnOneBoxIsTwoClicks();
    void fourteenthRightPairDealsNewBoard_data();
    void fourteenthRightPairDealsNewBoard();
    void counterAtRangeEnd_data();
    void counterAtRangeEnd();
    void menuEntriesKeepPairUnderWay_data();
    void menuEntriesKeepPairUnderWay();
    void menuOpensGridAndReopensIt_data();
    void menuOpensGridAndReopensIt();

private:
    FormEsercizio *open(Fixture &f, const QString &screen);
};

// Shown and activated as the menu does it.
FormEsercizio *TestFormCoppie::open(Fixture &f, const QString &screen)
{
    // The board is dealt while the form is made and opened, so its draws must already be queued
    // when this is called.
    FormEsercizio *form = newExercise(screen, f.contesto);
    openAsFromMenu(form);
    return form;
}

void TestFormCoppie::newBoard_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("hint");
    // Boxes 0, 1, 26 and 27 hold pairs 0 and 13. Draw index 13 gives 14 + 86 on Form5, 131 + 869
    // on Form6 (10 * 13 + 1 = 131) and 140 + 860 on Form8.
    QTest::addColumn<QStringList>("firstAndLastPairs");
    QTest::addColumn<QPoint>("iconsAt");
    QTest::addColumn<QPoint>("label1At");
    QTest::addColumn<QPoint>("pointsAt");
    QTest::newRow("Form5") << "Form5"
                           << "clicca nelle caselle per comporre il 100"
                           << QStringList{" 1", " 99", " 14", " 86"} << QPoint(568, 16)
                           << QPoint(568, 112) << QPoint(560, 136);
    QTest::newRow("Form6") << "Form6"
                           << "clicca nelle caselle per comporre il 1.000"
                           << QStringList{" 1", " 999", " 131", " 869"} << QPoint(560, 16)
                           << QPoint(568, 96) << QPoint(560, 136);
    QTest::newRow("Form8") << "Form8"
                           << "clicca nelle caselle per comporre il 1.000"
                           << QStringList{" 10", " 990", " 140", " 860"} << QPoint(560, 32)
                           << QPoint(576, 112) << QPoint(560, 144);
}

void TestFormCoppie::newBoard()
{
    QFETCH(QString, screen);
    QFETCH(QString, hint);
    QFETCH(QStringList, firstAndLastPairs);
    QFETCH(QPoint, iconsAt);
    QFETCH(QPoint, label1At);
    QFETCH(QPoint, pointsAt);

    Fixture &f = fixture();
    pushBoard(f.random, 5);
    FormEsercizio *form = open(f, screen);
    QCOMPARE(form->objectName(), screen);

    // forColour counts from 1 and TabellaColori from 0, so colour 5 is entry 4.
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[4]);
    QCOMPARE(backgroundColour(form->findChild<QWidget *>("area")), TabellaColori[4]);
    const QStringList shown = captions(form);
    QCOMPARE((QStringList{shown[0], shown[1], shown[26], shown[27]}), firstAndLastPairs);
    for (int i = 0; i < Caselle; ++i)
        QCOMPARE(boxColour(form, i), 0);
    QCOMPARE(indicator(form), 1);
    QCOMPARE(form->findChild<QLabel *>("Label4")->text(), hint);
    // The points start as a bare 0. Once a pair has been judged, a number that isn't negative has
    // a leading space where the minus sign would stand, as in " 1".
    QCOMPARE(pointsShown(form), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("punti"));
    QCOMPARE(icons(form), QStringLiteral("both"));

    QCOMPARE(form->findChild<QLabel *>("ComandoIconaSi")->geometry(),
             QRect(iconsAt, QSize(65, 57)));
    QCOMPARE(form->findChild<QLabel *>("Label1")->geometry(), QRect(label1At, QSize(49, 25)));
    QCOMPARE(form->findChild<QLabel *>("EtichettaEsatti")->geometry(),
             QRect(pointsAt, QSize(65, 41)));
    QCOMPARE(form->findChild<QLabel *>("Label2")->geometry(), QRect(560, 200, 65, 57));
    QCOMPARE(form->findChild<QLabel *>("Label4")->geometry(), QRect(56, 320, 385, 33));
    // Only the points counter: no second counter, and the way back is the menu.
    QVERIFY(!form->findChild<QLabel *>("EtichettaErrati"));
    QVERIFY(form->findChild<QAction *>("mnuEsci"));
}

void TestFormCoppie::gridPlaces()
{
    // Rows from the top, columns from the left; the last two columns run
    // upwards.
    const int places[4][7] = {
        {0, 1, 2, 3, 4, 23, 27},
        {5, 6, 7, 8, 9, 22, 26},
        {14, 13, 12, 11, 10, 21, 25},
        {19, 18, 17, 16, 15, 20, 24},
    };
    Fixture &f = fixture();
    pushBoard(f.random, 1);
    FormEsercizio *form = open(f, QStringLiteral("Form5"));
    // places[r][c] is the box expected in that cell: box 23, in row 0 and column 5, must lie at x
    // = 8 + 400 = 408 and y = 32.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(box(form, places[r][c])->geometry(), QRect(8 + 80 * c, 32 + 72 * r, 57, 49));
        }
    }
    QCOMPARE(form->findChildren<QLabel *>(QRegularExpression("^Label3\\(\\d+\\)$")).size(),
             Caselle);
}

void TestFormCoppie::pairs_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<int>>("firsts");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("rightPairs");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("shown");
    // Palette index of boxes 0 to 5, 0 for white.
    QTest::addColumn<QList<int>>("colours");
    QTest::addColumn<int>("indicatorColour");
    QTest::addColumn<QString>("icon");

    using L = QList<int>;
    QTest::newRow("first click colours the box")
        << "Form5" << L{} << L{0} << 0 << 0 << "0" << L{1, 0, 0, 0, 0, 0} << 1 << "both";
    QTest::newRow("right pair keeps its colour")
        << "Form5" << L{} << L{0, 1} << 1 << 1 << " 1" << L{1, 1, 0, 0, 0, 0} << 2 << "si";
    QTest::newRow("right pair clicked second box first")
        << "Form5" << L{} << L{3, 2} << 1 << 1 << " 1" << L{0, 0, 1, 1, 0, 0} << 2 << "si";
    // 1 + 2 = 3 is not 100: a point is taken off, both boxes go back to white and colour 1 stays
    // the next to be used.
    QTest::newRow("wrong pair turns white, points below zero")
        << "Form5" << L{} << L{0, 2} << 0 << -1 << "-1" << L{0, 0, 0, 0, 0, 0} << 1 << "no";
    QTest::newRow("next pair takes the next colour")
        << "Form5" << L{} << L{0, 1, 2, 3} << 2 << 2 << " 2" << L{1, 1, 2, 2, 0, 0} << 3 << "si";
    QTest::newRow("after a wrong pair the same colour again")
        << "Form5" << L{} << L{0, 2, 0, 1} << 1 << 0 << " 0" << L{1, 1, 0, 0, 0, 0} << 2 << "si";
    // Boxes 0 and 2 hold 1 + 2, boxes 4 and 1 hold 3 + 99, both wrong; 3 + 97 then brings the
    // points to -2 + 1 = -1.
    QTest::newRow("two wrong then one right") << "Form5" << L{} << L{0, 2, 4, 1, 4, 5} << 1 << -1
                                              << "-1" << L{0, 0, 0, 0, 1, 1} << 2 << "si";
    // Both pairs are 30 + 70, so box 0 with box 3 is right although they were dealt in different
    // pairs: the sum decides.
    QTest::newRow("numbers of different hidden pairs")
        << "Form5" << L{29, 29} << L{0, 3} << 1 << 1 << " 1" << L{1, 0, 0, 1, 0, 0} << 2 << "si";
    // Draw index 49 puts 50 in box 0, and clicking it twice counts as 50 + 50 = 100, so one box
    // makes a right pair.
    QTest::newRow("same box twice: 50 on Form5")
        << "Form5" << L{49} << L{0, 0} << 1 << 1 << " 1" << L{1, 0, 0, 0, 0, 0} << 2 << "si";
    QTest::newRow("same box twice: 500 on Form8")
        << "Form8" << L{49} << L{0, 0} << 1 << 1 << " 1" << L{1, 0, 0, 0, 0, 0} << 2 << "si";
    // The same draw index gives 491 here, and 491 + 491 = 982 misses 1000.
    QTest::newRow("same box twice: 491 on Form6 is wrong")
        << "Form6" << L{49} << L{0, 0} << 0 << -1 << "-1" << L{0, 0, 0, 0, 0, 0} << 1 << "no";
    QTest::newRow("Form6: 1 and 999")
        << "Form6" << L{} << L{0, 1} << 1 << 1 << " 1" << L{1, 1, 0, 0, 0, 0} << 2 << "si";
    QTest::newRow("Form6: 1 and 989 is wrong")
        << "Form6" << L{} << L{0, 3} << 0 << -1 << "-1" << L{0, 0, 0, 0, 0, 0} << 1 << "no";
    QTest::newRow("Form8: 10 and 990")
        << "Form8" << L{} << L{1, 0} << 1 << 1 << " 1" << L{1, 1, 0, 0, 0, 0} << 2 << "si";
    QTest::newRow("Form8: 10 and 20 is wrong")
        << "Form8" << L{} << L{0, 2} << 0 << -1 << "-1" << L{0, 0, 0, 0, 0, 0} << 1 << "no";
    // Made boxes stay open to clicks: the same 1 + 99 scores a second time, and both boxes are
    // repainted from colour 1 to colour 2.
    QTest::newRow("pair already made counts again")
        << "Form5" << L{} << L{0, 1, 0, 1} << 2 << 2 << " 2" << L{2, 2, 0, 0, 0, 0} << 3 << "si";
    // Box 0 loses its colour when the second pair, 1 + 2, proves wrong, while box 1 keeps the one
    // it got from the first. The points go 1 - 1 = 0.
    QTest::newRow("made box with one that does not complete it")
        << "Form5" << L{} << L{0, 1, 0, 2} << 1 << 0 << " 0" << L{0, 1, 0, 0, 0, 0} << 2 << "no";
}

void TestFormCoppie::pairs()
{
    QFETCH(QString, screen);
    QFETCH(QList<int>, firsts);
    QFETCH(QList<int>, clicks);
    QFETCH(int, rightPairs);
    QFETCH(int, score);
    QFETCH(QString, shown);
    QFETCH(QList<int>, colours);
    QFETCH(int, indicatorColour);
    QFETCH(QString, icon);

    Fixture &f = fixture();
    pushBoard(f.random, 7, firsts);
    FormEsercizio *form = open(f, screen);
    const QStringList board = captions(form);
    // The right-answer cue is the only draw after the board: one per right pair.
    for (int n = 0; n < rightPairs; ++n)
        f.random.pushIndex(n % 4, 4);

    // Each click handled in full, as the pupil's come one at a time.
    QCoreApplication::processEvents();
    for (int i : clicks) {
        click(form, i);
        QCoreApplication::processEvents();
    }

    // Right and wrong pairs both go to ContaEsatti, one up or one down, while ContaErrati must
    // stay at 0.
    QCOMPARE(f.modulo.ContaEsatti.valore(), score);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
    QCOMPARE(pointsShown(form), shown);
    for (int i = 0; i < Caselle; ++i)
        QCOMPARE(boxColour(form, i), i < colours.size() ? colours[i] : 0);
    QCOMPARE(indicator(form), indicatorColour);
    QCOMPARE(icons(form), icon);
    QCOMPARE(f.player.cues.size(), std::size_t(rightPairs));
    for (int n = 0; n < rightPairs; ++n)
        QCOMPARE(f.player.cues[std::size_t(n)], Cue(n % 4));
    // No pair renews the board before the 14th.
    QCOMPARE(captions(form), board);
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[6]);

    // A screen reader hears the last pair judged, its sum and the points.
    auto *announcer = form->findChild<StatusAnnouncer *>();
    // Whole division drops a click that opened a pair without finishing it.
    const qsizetype pairsMade = clicks.size() / 2;
    if (pairsMade == 0) {
        // Only the task, told as the screen opened.
        QVERIFY(
            announcer->text().startsWith(QLatin1String("clicca nelle caselle per comporre il ")));
        return;
    }
    // The last judged pair: with clicks {0, 2, 0, 1} pairsMade is 2, so entries 2 and 3 are read,
    // boxes 0 and 1, giving 1 + 99 = 100.
    const int a = board[clicks[2 * pairsMade - 2]].trimmed().toInt();
    const int b = board[clicks[2 * pairsMade - 1]].trimmed().toInt();
    // Retried for a while, so the announcement may come after the click has been handled. The
    // points are spoken without the leading space that the label has.
    QTRY_COMPARE(announcer->text(),
                 QStringLiteral("%1, %2 + %3 = %4. punti %5.")
                     .arg(icon == QLatin1String("si") ? QStringLiteral("Coppia esatta")
                                                      : QStringLiteral("Coppia sbagliata"))
                     .arg(a)
                     .arg(b)
                     .arg(a + b)
                     .arg(score));
}

void TestFormCoppie::pairsByKeyboard()
{
    // The flag outlives this test, so it must be put back. A failed check in pairs() returns from
    // pairs() alone, and the reset below still runs.
    byKeyboard = true;
    pairs();
    byKeyboard = false;
}

// Tab and the arrows walk the boxes as they stand on screen, row by row;
// none has the focus when the screen opens; a chosen box is selected for
// assistive technology as its colour shows it.
void TestFormCoppie::keysGoRowByRow()
{
    Fixture &f = fixture();
    pushBoard(f.random, 7);
    FormEsercizio *form = open(f, QStringLiteral("Form5"));
    QVERIFY(!qobject_cast<ClickableLabel *>(QApplication::focusWidget()));

    const QList<int> rowByRow{0,  1,  2,  3,  4,  23, 27, 5,  6,  7,  8,  9,  22, 26,
                              14, 13, 12, 11, 10, 21, 25, 19, 18, 17, 16, 15, 20, 24};
    QList<int> tabs;
    // Keys go to whatever holds the focus, which at first is no box; 28 presses of Tab then visit
    // each box once and end on box 24, bottom right.
    for (int n = 0; n < Caselle; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // "Label3(23)" without its first seven characters is "23)", and without the last one it is
        // 23.
        tabs << QApplication::focusWidget()->objectName().mid(7).chopped(1).toInt();
    }
    QCOMPARE(tabs, rowByRow);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), box(form, 20));
    // Up and Down go to the previous and next box in the same row-by-row order, not to the row
    // above or below: from 20, Up gives its left neighbour 15 and not 21.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), box(form, 15));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box(form, 24));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box(form, 20));

    QAccessibleInterface *chosen = QAccessible::queryAccessibleInterface(box(form, 20));
    QCOMPARE(chosen->role(), QAccessible::Button);
    QCOMPARE(chosen->text(QAccessible::Name), box(form, 20)->text());
    QVERIFY(chosen->state().selectable);
    QVERIFY(!chosen->state().selected);
    // Return chooses a box as a click does, so the interface fetched above must now report it
    // selected, and the box is painted in colour 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(chosen->state().selected);
    QCOMPARE(boxColour(form, 20), 1);
    QCOMPARE(QAccessible::queryAccessibleInterface(form->findChild<QLabel *>("Label2"))
                 ->text(QAccessible::Name),
             QStringLiteral("colore della prossima coppia"));
}

void TestFormCoppie::onlyAWholeLeftClickCounts()
{
    Fixture &f = fixture();
    pushBoard(f.random, 1);
    FormEsercizio *form = open(f, QStringLiteral("Form5"));

    QTest::mouseClick(box(form, 0), Qt::RightButton);
    QTest::mouseClick(box(form, 0), Qt::MiddleButton);
    // Pressed on a box and let go outside it.
    QTest::mousePress(box(form, 1), Qt::LeftButton);
    // The point is relative to the label, so (-10, -10) lies outside it and the press is
    // abandoned.
    QTest::mouseRelease(box(form, 1), Qt::LeftButton, {}, QPoint(-10, -10));
    for (int i = 0; i < Caselle; ++i)
        QCOMPARE(boxColour(form, i), 0);

    // Had the abandoned press counted, this would be the second click of 99 + 99, a wrong pair,
    // and box 1 would turn white.
    click(form, 1);
    QCOMPARE(boxColour(form, 1), 1);
}

void TestFormCoppie::doubleClickOnOneBoxIsTwoClicks()
{
    Fixture &f = fixture();
    pushBoard(f.random, 1, {49});
    FormEsercizio *form = open(f, QStringLiteral("Form5"));
    // The double click below is sent to the window and not to the label, so the window must be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    f.random.pushIndex(2, 4);

    QLabel *fifty = box(form, 0);
    QCOMPARE(fifty->text(), QStringLiteral(" 50"));
    // In a double click the second press reaches a widget as a double-click event and not as a
    // plain press, so a label that listened for presses alone would lose it. Here both must count,
    // as 50 + 50.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       fifty->mapTo(form, fifty->rect().center()));
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QCOMPARE(boxColour(form, 0), 1);
    QCOMPARE(indicator(form), 2);
}

void TestFormCoppie::fourteenthRightPairDealsNewBoard_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<int>>("clicks");

    QList<int> hidden;
    for (int i = 0; i < Caselle; ++i)
        hidden << i;
    // Boxes 27 and 26 hold 860 and 140, the last pair on Form8; repeating them must count towards
    // the fourteen like fresh pairs.
    QList<int> samePair;
    for (int n = 0; n < Coppie; ++n)
        samePair << 27 << 26;
    QTest::newRow("the fourteen hidden pairs") << "Form5" << hidden;
    QTest::newRow("one pair fourteen times") << "Form8" << samePair;
    // The wrong pair, 1 + 11, comes first, costs a point, takes no draw and must not count among
    // the fourteen: the new board comes after 30 clicks, not 28.
    QTest::newRow("Form6 with a wrong pair between") << "Form6" << (QList<int>{0, 2} + hidden);
}

void TestFormCoppie::fourteenthRightPairDealsNewBoard()
{
    QFETCH(QString, screen);
    QFETCH(QList<int>, clicks);

    Fixture &f = fixture();
    pushBoard(f.random, 3);
    FormEsercizio *form = open(f, screen);
    for (int n = 0; n < Coppie; ++n)
        f.random.pushIndex(3, 4);
    // The last pair is held back to look at the state just before the deal: thirteen right pairs,
    // colour 14 next and one cue draw unused.
    const QList<int> lastPair = clicks.mid(clicks.size() - 2);
    clicks.resize(clicks.size() - 2);

    for (int i : clicks)
        click(form, i);
    QCOMPARE(indicator(form), 14);
    QCOMPARE(f.random.remaining(), 1u);

    // The 14th pair: its cue, then the new board's colour, numbers and places.
    pushBoard(f.random, 10, QList<int>(Coppie, 39));
    // Read before the last pair, which adds one point: the row with the wrong pair stands at 13 -
    // 1 = 12 by now and ends on 13.
    const int score = f.modulo.ContaEsatti.valore() + 1;
    click(form, lastPair[0]);
    click(form, lastPair[1]);

    QCOMPARE(f.random.remaining(), 0u);
    QCOMPARE(f.player.cues.size(), std::size_t(Coppie));
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[9]);
    const QStringList shown = captions(form);
    // Draw index 39 fourteen times makes all pairs alike, 40 + 60 on Form5, so the new board is
    // told from the old by two captions on fourteen boxes each.
    QCOMPARE(shown.count(shown[0]), Coppie);
    QCOMPARE(shown.count(shown[1]), Coppie);
    for (int i = 0; i < Caselle; ++i)
        QCOMPARE(boxColour(form, i), 0);
    QCOMPARE(indicator(form), 1);
    // The new board leaves the points and the laughing face as they were.
    QCOMPARE(f.modulo.ContaEsatti.valore(), score);
    QCOMPARE(pointsShown(form), QLatin1Char(' ') + QString::number(score));
    QCOMPARE(icons(form), QStringLiteral("si"));

    // And it is played like the first.
    f.random.pushIndex(0, 4);
    click(form, 0);
    click(form, 1);
    QCOMPARE(f.modulo.ContaEsatti.valore(), score + 1);
    QCOMPARE(indicator(form), 2);
}

void TestFormCoppie::counterAtRangeEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("rightPairs");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QList<int>>("colours");
    // 32767 and -32768 are the ends of a signed 16-bit number: one point more, or one less, would
    // leave that range.
    QTest::newRow("right pair at 32767") << 32767 << QList<int>{0, 1} << 1 << " 32767"
                                         << "si" << QList<int>{1, 1};
    QTest::newRow("wrong pair at -32768") << -32768 << QList<int>{0, 2} << 0 << "-32768"
                                          << "no" << QList<int>{0, 0};
}

void TestFormCoppie::counterAtRangeEnd()
{
    QFETCH(int, start);
    QFETCH(QList<int>, clicks);
    QFETCH(int, rightPairs);
    QFETCH(QString, shown);
    QFETCH(QString, icon);
    QFETCH(QList<int>, colours);

    Fixture &f = fixture();
    pushBoard(f.random, 2);
    FormEsercizio *form = open(f, QStringLiteral("Form5"));
    QVERIFY(f.modulo.ContaEsatti.aggiungi(start));
    // The cue sounds for a right pair even when its point can't be added, so its draw is still
    // needed.
    if (rightPairs)
        f.random.pushIndex(1, 4);

    for (int i : clicks)
        click(form, i);

    // The counter stays at its end; the pair is answered all the same.
    QCOMPARE(f.modulo.ContaEsatti.valore(), start);
    QCOMPARE(pointsShown(form), shown);
    QCOMPARE(icons(form), icon);
    QCOMPARE(boxColour(form, 0), colours[0]);
    QCOMPARE(boxColour(form, 1), colours[1]);
    QCOMPARE(f.player.cues.size(), std::size_t(rightPairs));
}

void TestFormCoppie::menuEntriesKeepPairUnderWay_data()
{
    QTest::addColumn<QString>("entry");
    // 0 stands for an entry that opens no message box.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shownAfterEntry");
    // The points after the open pair is completed: -1 + 1 = 0, or 0 + 1 = 1 once Azzera has
    // cleared them.
    QTest::addColumn<int>("scoreAfterPair");
    QTest::newRow("Azzera conteggio") << "MenuAzzera" << 0 << "0" << 1;
    QTest::newRow("Esci, answered No") << "mnuEsci" << int(QMessageBox::No) << "-1" << 0;
    QTest::newRow("Informazioni closed") << "MenuInformazioni" << int(QMessageBox::Ok) << "-1" << 0;
}

void TestFormCoppie::menuEntriesKeepPairUnderWay()
{
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QFETCH(QString, shownAfterEntry);
    QFETCH(int, scoreAfterPair);

    Fixture &f = fixture();
    pushBoard(f.random, 8);
    FormEsercizio *form = open(f, QStringLiteral("Form5"));
    QSignalSpy returned(form, &FormEsercizio::ritornoAlMenu);
    // 1 + 2 is wrong and leaves -1 point; the click on box 4 then opens a second pair, which the
    // menu entry must not disturb.
    click(form, 0);
    click(form, 2);
    click(form, 4);
    const QStringList board = captions(form);

    std::shared_ptr<MessageBoxSeen> seen;
    // Arranged before the entry is clicked, because the message box has to be answered once it is
    // open.
    if (answer)
        seen = answerNextMessageBox(QMessageBox::StandardButton(answer));
    clickMenuEntry(form, qPrintable(entry));
    if (seen)
        QTRY_VERIFY(seen->shown);

    QCOMPARE(returned.count(), 0);
    QCOMPARE(pointsShown(form), shownAfterEntry);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
    QCOMPARE(captions(form), board);
    QCOMPARE(boxColour(form, 4), 1);
    QCOMPARE(icons(form), QStringLiteral("no"));
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[7]);
    QCOMPARE(f.random.remaining(), 0u);

    // The pair under way goes on from its first box.
    f.random.pushIndex(0, 4);
    // Box 5 holds 97, the partner of the 3 in box 4, so this one click completes the pair that was
    // open before the menu entry.
    click(form, 5);
    QCOMPARE(f.modulo.ContaEsatti.valore(), scoreAfterPair);
    QCOMPARE(boxColour(form, 5), 1);
    QCOMPARE(indicator(form), 2);
}

void TestFormCoppie::menuOpensGridAndReopensIt_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Form5") << "Form5"
                           << "Componi il 100 (3)";
    QTest::newRow("Form6") << "Form6"
                           << "Componi il 1.000 (2)";
    QTest::newRow("Form8") << "Form8"
                           << "Componi il 1.000 (1)";
}

void TestFormCoppie::menuOpensGridAndReopensIt()
{
    QFETCH(QString, screen);
    QFETCH(QString, caption);

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    // Two colours are taken on the way to the menu, through avvia() and the press of BottoneAvvio;
    // each later opening queues its own draws.
    f.random.push({ScriptedRandom::forColour(1), ScriptedRandom::forColour(2)});
    nav.avvia();
    QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                      Qt::LeftButton);

    // The second visit uses another colour and other numbers, so a board left over from the first
    // can't pass for a new one.
    for (int visit = 0; visit < 2; ++visit) {
        QAbstractButton *button = menuButtonOpening(nav.schermataAperta(), screen);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        pushBoard(f.random, 11 + visit, QList<int>(Coppie, 20 + visit));
        QTest::mouseClick(button, Qt::LeftButton);
        auto *form = qobject_cast<FormEsercizio *>(nav.schermataAperta());
        QVERIFY(form);
        QCOMPARE(form->objectName(), screen);
        QCOMPARE(f.random.remaining(), 0u);
        QCOMPARE(pointsShown(form), QStringLiteral("0"));
        QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[std::size_t(10 + visit)]);
        // With draw index 20, then 21, box 0 holds 21 and 22 on Form5, 201 and 211 on Form6, 210
        // and 220 on Form8.
        QCOMPARE(box(form, 0)->text(),
                 screen == u"Form6"   ? QStringLiteral(" %1").arg(10 * (20 + visit) + 1)
                 : screen == u"Form8" ? QStringLiteral(" %1").arg(10 * (21 + visit))
                                      : QStringLiteral(" %1").arg(21 + visit));

        f.random.pushIndex(0, 4);
        click(form, 0);
        click(form, 1);
        QCOMPARE(pointsShown(form), QStringLiteral(" 1"));

        // Back to the menu, whose loading draws its colour and clears the points.
        f.random.push(ScriptedRandom::forColour(4));
        auto seen = answerNextMessageBox(QMessageBox::Yes);
        clickMenuEntry(form, "mnuEsci");
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, QStringLiteral("Vuoi tornare al menù?"));
        QCOMPARE(nav.schermataAperta()->objectName(), QStringLiteral("FormMenu"));
        // The cleared counter is what lets the second visit start again from 0.
        QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
        QCOMPARE(f.random.remaining(), 0u);
    }
}

QTEST_MAIN(TestFormCoppie)
#include "test_form_coppie.moc"
