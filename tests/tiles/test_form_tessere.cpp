/*
 * Drives the two tile screens, Form2 (sums to 10) and Form4 (sums to 100), through shown windows
 * with mouse, keyboard and accessibility calls. Tests start from open(), which queues a set in the
 * scripted random source and shows the form; drags then move tiles into the four slots, and the
 * buttons act on what the slots hold. Results are read back from the widgets, the points counter,
 * the sound cues recorded by the fixture's player and the announcer's text. Draws must be queued
 * before the press that consumes them, in the order the screen asks for them.
 */
#include "core/numero_testo.h"
#include "exercises/tiles/form_tessere.h"
#include "shell/controls/status_announcer.h"
#include "shell/impaginazione.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace {

// The draws of a new set: a background, then one digit for each tile.
void pushSet(ScriptedRandom &random, int colour, const QList<int> &digits)
{
    // The background is drawn before the digits, so it must be queued first. Colours count from 1
    // while TabellaColori counts from 0: colour 5 shows as TabellaColori[4].
    random.push(ScriptedRandom::forColour(colour));
    for (int d : digits)
        random.pushIndex(d, 10);
}

QAbstractButton *button(QWidget *form, const char *name)
{
    return form->findChild<QAbstractButton *>(QLatin1String(name));
}

} // namespace

// The fixture comes from ScreenTest and holds the random queue, points and cues that the checks
// read; m_byKeyboard is the one piece of state kept here, and it lets the same conferma() body run
// with either way of input.
class TestFormTessere : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenShowsTilesBoxAndButtons_data();
    void screenShowsTilesBoxAndButtons();
    void dropsFillTheLeftmostFreeSlot();
    void outlineFollowsThePointerWhileTheTileStays();
    void secondQuickPressStillDrags();
    void dropsElsewhereChangeNothing_data();
    void dropsElsewhereChangeNothing();
    void fifthDropIsIgnored();
    void slotDraggedOntoTheBoxIsIgnored();
    void conferma_data();
    void conferma();
    void confermaByKeyboard_data() { conferma_data(); }
    void confermaByKeyboard();
    void keyboardFocusAndNames();
    void ricomincia();
    void pointsStopAtTheEndsOfTheirRange_data();
    void pointsStopAtTheEndsOfTheirRange();

private:
    // Opens the screen with a first set of tiles.
    FormTessere *open(const QString &name, const QList<int> &digits, int colour = 3);
    // Tiles dropped and "Conferma" pressed by Tab and Space rather than the mouse.
    bool m_byKeyboard = false;
};

void TestFormTessere::initTestCase()
{
    // This slot hides the one of the base class, so the base setup has to be called by name.
    ScreenTest::initTestCase();
    ignoreGrabWarnings();
}

FormTessere *TestFormTessere::open(const QString &name, const QList<int> &digits, int colour)
{
    // The draws are queued after the form is built and before it is opened, so the first set shown
    // is made of exactly these digits.
    auto *form = qobject_cast<FormTessere *>(newExercise(name, fixture().contesto));
    pushSet(fixture().random, colour, digits);
    openAsFromMenu(form);
    return form;
}

void TestFormTessere::screenShowsTilesBoxAndButtons_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QRect>("instructionAt");
    QTest::addColumn<QPoint>("iconsAt");
    QTest::newRow("Form2, tiles 0 to 9")
        << "Form2" << QStringList{" 3", " 7", " 0", " 9", " 3", " 1", " 2", " 4", " 5", " 8"}
        << "trascina nella casella in basso i numeri per formare il 10" << QRect(24, 280, 393, 49)
        << QPoint(528, 16);
    QTest::newRow("Form4, tiles 0 to 90")
        << "Form4"
        << QStringList{" 30", " 70", " 0", " 90", " 30", " 10", " 20", " 40", " 50", " 80"}
        << "trascina nella casella in basso i numeri per formare il 100" << QRect(40, 280, 393, 49)
        << QPoint(528, 32);
}

void TestFormTessere::screenShowsTilesBoxAndButtons()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, captions);
    QFETCH(QString, instruction);
    QFETCH(QRect, instructionAt);
    QFETCH(QPoint, iconsAt);
    FormTessere *form = open(screen, {3, 7, 0, 9, 3, 1, 2, 4, 5, 8}, 5);
    QCOMPARE(form->objectName(), screen);
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[4]);
    // Before any scoring the label holds a bare 0; once points are written they go through the
    // number format, which puts a space before numbers that are not negative, as in " 4".
    QCOMPARE(pointsShown(form), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("punti"));
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaNo")->pos(), iconsAt);
    QVERIFY(form->findChild<QObject *>("mnuEsci"));

    for (int i = 0; i < 10; ++i) {
        QLabel *t = tile(form, i);
        QCOMPARE(t->text(), captions[i]);
        QVERIFY(t->isVisible());
        // Two rows of five, 80 apart across and 72 down: tile 7 is in column 2 of the second row,
        // at x 40 + 160 = 200 and y 112.
        QCOMPARE(t->geometry(), QRect(40 + 80 * (i % 5), i < 5 ? 40 : 112, 57, 49));
        QCOMPARE(t->font().pointSizeF(), 24.0);
        QVERIFY(t->font().bold());
        QCOMPARE(backgroundColour(t), Bianco);
    }
    QCOMPARE(tileBox(form)->geometry(), QRect(120, 216, 225, 49));
    QCOMPARE(backgroundColour(tileBox(form)), Bianco);
    for (int i = 0; i < 4; ++i) {
        QLabel *c = slot(form, i);
        QCOMPARE(c->parentWidget(), tileBox(form));
        // Slots are 57 wide but 56 apart, so neighbours share one pixel column and the fourth ends
        // at 168 + 57 = 225, the width of the box.
        QCOMPARE(c->geometry(), QRect(56 * i, 0, 57, 49));
        QCOMPARE(c->text(), QString());
        QVERIFY(!c->isVisible());
        QCOMPARE(backgroundColour(c), Colore(0xFF0000));
    }

    auto *label2 = form->findChild<QLabel *>("Label2");
    QCOMPARE(label2->text(), instruction);
    QCOMPARE(label2->geometry(), instructionAt);

    QAbstractButton *ricomincia = button(form, "Command3D1");
    QCOMPARE(ricomincia->text(), QStringLiteral("Ricomincia"));
    QCOMPARE(ricomincia->geometry(), QRect(488, 160, 135, 73));
    QVERIFY(!ricomincia->icon().isNull());
    QAbstractButton *conferma = button(form, "SSCommand1");
    QCOMPARE(conferma->text(), QStringLiteral("Conferma"));
    QCOMPARE(conferma->geometry(), QRect(488, 256, 135, 73));
    QVERIFY(!conferma->icon().isNull());
    QVERIFY(dragOutline(form)->isHidden());
}

void TestFormTessere::dropsFillTheLeftmostFreeSlot()
{
    FormTessere *form = open("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    // Where in the free part the tile lands does not matter.
    drag(tile(form, 3), tileBox(form), freePart(form));
    // With slot 0 filled, the next drops go to points near the box's edges: x 223, y 2 and then x
    // 205, y 47. Both lie over the place of slot 3, yet the tiles land in slots 1 and 2.
    drag(tile(form, 5), tileBox(form), {tileBox(form)->width() - 2, 2});
    drag(tile(form, 0), tileBox(form), {tileBox(form)->width() - 20, tileBox(form)->height() - 2});

    const QStringList expected{" 9", " 1", " 3"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(slot(form, i)->isVisible());
        QCOMPARE(slot(form, i)->text(), expected[i]);
    }
    QVERIFY(!slot(form, 3)->isVisible());
    for (int i = 0; i < 10; ++i)
        QCOMPARE(tile(form, i)->isVisible(), i != 0 && i != 3 && i != 5);
    // A drop scores nothing, plays nothing and leaves the faces as they were.
    QCOMPARE(pointsShown(form), QStringLiteral("0"));
    QCOMPARE(fixture().modulo.ContaEsatti.valore(), 0);
    QVERIFY(fixture().player.cues.empty());
    QVERIFY(form->findChild<QWidget *>("ComandoIconaNo")->isVisible());
    QVERIFY(form->findChild<QWidget *>("ComandoIconaSi")->isVisible());
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[2]);
}

void TestFormTessere::outlineFollowsThePointerWhileTheTileStays()
{
    FormTessere *form = open("Form4", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    QLabel *t = tile(form, 1);
    const QRect tileAt = t->geometry();
    QWindow *window = form->windowHandle();
    QWidget *outline = dragOutline(form);
    // The pointer takes the tile 10 right and 12 down from its corner; that offset has to stay the
    // same for the whole drag, so the outline's corner is the pointer minus the grip.
    const QPoint grip(10, 12);
    const QPoint from = inWindow(t, grip);

    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QVERIFY(outline->isVisible());
    // The outline's geometry is in window coordinates, while tileAt is relative to the tile's
    // parent, hence the mapping.
    QCOMPARE(outline->geometry(), QRect(inWindow(t, {0, 0}), t->size()));

    const QPoint to = inWindow(tileBox(form), {150, 20});
    for (const QPoint at : {from + QPoint(7, 3), from + QPoint(60, 90), to}) {
        QTest::mouseMove(window, at);
        QCOMPARE(outline->pos(), at - grip);
        QCOMPARE(outline->size(), t->size());
        QVERIFY(t->isVisible());
        QCOMPARE(t->geometry(), tileAt);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    QVERIFY(outline->isHidden());
    // The outline lay under the pointer: the drop went through it to the box.
    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 70"));
    QVERIFY(!t->isVisible());

    // A plain click on a tile is a drag that ends where it began.
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(tile(form, 2), {5, 5}));
    QVERIFY(outline->isHidden());
    QVERIFY(tile(form, 2)->isVisible());
    QVERIFY(!slot(form, 1)->isVisible());
}

void TestFormTessere::secondQuickPressStillDrags()
{
    FormTessere *form = open("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    QLabel *t = tile(form, 6);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, inWindow(t, {9, 9}));

    // A press soon after a click on the same spot comes only as a double
    // click; QTest cannot hold the button after one, so it is sent here.
    const auto send = [t](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The window and global positions are derived from the tile's own, which may lie far
        // outside the tile once the pointer is over the box.
        const QPoint global = t->mapToGlobal(at);
        // A move is caused by no button, so its button is NoButton while the held one appears only
        // in buttons; for a release, buttons is the state after it and is empty.
        QMouseEvent event(type, at, t->window()->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(t, &event);
    };
    // Events are handed straight to the tile, as they would be while it holds the mouse, so the
    // point in the box has to be expressed in the tile's coordinates.
    const QPoint inBox = t->mapFrom(form, inWindow(tileBox(form), freePart(form)));
    send(QEvent::MouseButtonDblClick, {9, 9}, Qt::LeftButton);
    QVERIFY(dragOutline(form)->isVisible());
    send(QEvent::MouseMove, inBox, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inBox, Qt::NoButton);

    QVERIFY(dragOutline(form)->isHidden());
    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 2"));
    QVERIFY(!t->isVisible());
}

void TestFormTessere::dropsElsewhereChangeNothing_data()
{
    // Targets are object names looked up in the form. Tile 1 is the one dragged, so Label3(1)
    // drops it on itself, and Label4(0) is the slot filled at the start of the test.
    QTest::addColumn<QString>("target");
    QTest::newRow("over another tile") << "Label3(7)";
    QTest::newRow("over the tile itself") << "Label3(1)";
    QTest::newRow("over a filled slot") << "Label4(0)";
    QTest::newRow("over the screen's background") << "area";
    QTest::newRow("over the instruction line") << "Label2";
    QTest::newRow("over Conferma") << "SSCommand1";
    QTest::newRow("over the points") << "EtichettaEsatti";
}

void TestFormTessere::dropsElsewhereChangeNothing()
{
    QFETCH(QString, target);
    FormTessere *form = open("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    // Slot 0 is filled first so that the filled slot row has a visible target and the other rows
    // have something that could be disturbed.
    drag(tile(form, 0), tileBox(form));
    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 3"));

    auto *targetWidget = form->findChild<QWidget *>(target);
    QVERIFY(targetWidget);
    // The background is looked at away from every control.
    const QPoint at = target == QLatin1String("area") ? QPoint(10, targetWidget->height() - 10)
                                                      : targetWidget->rect().center();
    drag(tile(form, 1), targetWidget, at);

    QVERIFY(tile(form, 1)->isVisible());
    QCOMPARE(tile(form, 1)->text(), QStringLiteral(" 7"));
    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 3"));
    QVERIFY(slot(form, 0)->isVisible());
    QVERIFY(!slot(form, 1)->isVisible());
    QVERIFY(dragOutline(form)->isHidden());
    // Released over Conferma, the button is not pressed.
    QVERIFY(fixture().player.cues.empty());
    QCOMPARE(pointsShown(form), QStringLiteral("0"));

    // The next drop on the box goes on from where the set was.
    drag(tile(form, 1), tileBox(form), freePart(form));
    QCOMPARE(slot(form, 1)->text(), QStringLiteral(" 7"));
}

void TestFormTessere::fifthDropIsIgnored()
{
    // Tiles 0 to 3 carry 1 to 4, so the caption of slot i is i + 1 and the full box sums to 10.
    FormTessere *form = open("Form2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
    for (int i = 0; i < 4; ++i)
        drag(tile(form, i), tileBox(form), freePart(form));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(slot(form, i)->text(), QStringLiteral(" %1").arg(i + 1));

    // Four slots cover the whole box.
    for (const QPoint at : {QPoint(1, 1), tileBox(form)->rect().center(), freePart(form)})
        drag(tile(form, 4), tileBox(form), at);
    QVERIFY(tile(form, 4)->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(slot(form, i)->text(), QStringLiteral(" %1").arg(i + 1));

    // The four make 10.
    fixture().random.pushIndex(0, 4);
    // A right sum draws once for the sound, then a background and ten digits for the next set;
    // queued in any other order, the numbers would feed the wrong draws.
    pushSet(fixture().random, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::mouseClick(button(form, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(pointsShown(form), QStringLiteral(" 4"));
}

void TestFormTessere::slotDraggedOntoTheBoxIsIgnored()
{
    FormTessere *form = open("Form2", {6, 4, 0, 9, 3, 1, 2, 4, 5, 8});
    drag(tile(form, 0), tileBox(form), freePart(form));
    drag(tile(form, 1), tileBox(form), freePart(form));

    // Dragged like a tile, with its outline.
    QWindow *window = form->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(slot(form, 0), {20, 20}));
    QVERIFY(dragOutline(form)->isVisible());
    QCOMPARE(dragOutline(form)->size(), slot(form, 0)->size());
    QTest::mouseMove(window, inWindow(tileBox(form), freePart(form)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(tileBox(form), freePart(form)));
    QVERIFY(dragOutline(form)->isHidden());

    drag(slot(form, 1), tileBox(form), freePart(form));
    drag(slot(form, 1), tile(form, 5));

    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 6"));
    QCOMPARE(slot(form, 1)->text(), QStringLiteral(" 4"));
    QVERIFY(slot(form, 0)->isVisible());
    QVERIFY(slot(form, 1)->isVisible());
    QVERIFY(!slot(form, 2)->isVisible());

    // The sum tested is the sum on view.
    fixture().random.pushIndex(3, 4);
    // Index 3 of 4 picks Si4, as index 0 picks Si1. The sum is still 6 + 4 = 10 from two tiles, so
    // it earns 2; a slot drag that added a copy would have made the sum wrong.
    pushSet(fixture().random, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::mouseClick(button(form, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(pointsShown(form), QStringLiteral(" 2"));
    QCOMPARE(fixture().player.cues, std::vector<Cue>{Cue::Si4});
}

void TestFormTessere::conferma_data()
{
    // Drops are tile indices, not digits: {4, 1} on Form4 takes the second 3 and the 7, shown as
    // 30 and 70. The points are the number of tiles in the box, added for a right sum and taken
    // away for a wrong one.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QList<int>>("drops");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("caption");
    // What a screen reader hears once "Conferma" is handled.
    QTest::addColumn<QString>("heard");
    const QList<int> set{3, 7, 0, 9, 3, 1, 2, 4, 5, 8};
    QTest::newRow("3 + 7 + 0 earns 3 on Form2")
        << "Form2" << set << QList<int>{0, 1, 2} << true << 3 << " 3"
        << "Risposta esatta, 3 + 7 + 0 = 10. punti 3. Nuove tessere.";
    QTest::newRow("30 + 70 earns 2 on Form4")
        << "Form4" << set << QList<int>{4, 1} << true << 2 << " 2"
        << "Risposta esatta, 30 + 70 = 100. punti 2. Nuove tessere.";
    QTest::newRow("1 + 2 + 3 + 4 earns 4 on Form2")
        << "Form2" << set << QList<int>{5, 6, 0, 7} << true << 4 << " 4"
        << "Risposta esatta, 1 + 2 + 3 + 4 = 10. punti 4. Nuove tessere.";
    QTest::newRow("9 + 8 costs 2 on Form2")
        << "Form2" << set << QList<int>{3, 9} << false << -2 << "-2"
        << "Risposta sbagliata, 9 + 8 = 17. punti -2.";
    // Three zeros add nothing to the sum but count as tiles, so the answer costs 4, not 1.
    QTest::newRow("90 + 0 + 0 + 0 costs 4 on Form4")
        << "Form4" << QList<int>{9, 0, 0, 0, 3, 1, 2, 4, 5, 8} << QList<int>{0, 1, 2, 3} << false
        << -4 << "-4"
        << "Risposta sbagliata, 90 + 0 + 0 + 0 = 90. punti -4.";
    QTest::newRow("3 + 7 on Form4 is 30 + 70 and right")
        << "Form4" << set << QList<int>{0, 1} << true << 2 << " 2"
        << "Risposta esatta, 30 + 70 = 100. punti 2. Nuove tessere.";
    // An empty box is a wrong answer of zero tiles, so it costs nothing, but the label is written
    // anew and now has its leading space.
    QTest::newRow("empty box: sad face, points unchanged")
        << "Form2" << set << QList<int>{} << false << 0 << " 0"
        << "Risposta sbagliata, la casella è vuota. punti 0.";
}

void TestFormTessere::conferma()
{
    QFETCH(QString, screen);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, drops);
    QFETCH(bool, right);
    QFETCH(int, points);
    QFETCH(QString, caption);
    QFETCH(QString, heard);
    FormTessere *form = open(screen, digits);
    auto *announcer = form->findChild<StatusAnnouncer *>();
    for (int i : drops) {
        if (m_byKeyboard)
            pressByKeyboard(tile(form, i));
        else
            drag(tile(form, i), tileBox(form), freePart(form));
    }
    // Slots fill from the left, so the last expected one being visible means that no drop was
    // refused.
    if (!drops.isEmpty())
        QVERIFY(slot(form, int(drops.size()) - 1)->isVisible());
    QCoreApplication::processEvents();

    // Nine equal digits and a different last one: the 2 appearing on tile 9 shows that the set was
    // redrawn to its end and in order.
    const QList<int> next{8, 8, 8, 8, 8, 8, 8, 8, 8, 2};
    if (right) {
        fixture().random.pushIndex(2, 4);
        pushSet(fixture().random, 12, next);
    }
    if (m_byKeyboard)
        pressByKeyboard(button(form, "SSCommand1"));
    else
        QTest::mouseClick(button(form, "SSCommand1"), Qt::LeftButton);

    // The announcement may not be in place as soon as the press returns, so this check waits for
    // it; the ones below read their state once.
    QTRY_COMPARE(announcer->text(), heard);
    QCOMPARE(fixture().random.remaining(), 0u);
    QCOMPARE(fixture().modulo.ContaEsatti.valore(), points);
    QCOMPARE(pointsShown(form), caption);
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaSi")->isVisible(), right);
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaNo")->isVisible(), !right);
    const int passo = screen == QLatin1String("Form4") ? 10 : 1;
    if (right) {
        // A new set: a new background, ten tiles in the row, the box empty.
        QCOMPARE(fixture().player.cues, std::vector<Cue>{Cue::Si3});
        QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[11]);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(tile(form, i)->isVisible());
            QCOMPARE(tile(form, i)->text(), NumeroInTesto(next[i] * passo));
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY(!slot(form, i)->isVisible());
        return;
    }

    // The set stays as it was; a second "Conferma" costs the same again.
    QCOMPARE(fixture().player.cues, std::vector<Cue>{Cue::No});
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[2]);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(tile(form, i)->isVisible(), !drops.contains(i));
        QCOMPARE(tile(form, i)->text(), NumeroInTesto(digits[i] * passo));
    }
    for (int i = 0; i < drops.size(); ++i)
        QCOMPARE(slot(form, i)->text(), NumeroInTesto(digits[drops[i]] * passo));
    // Confirmed by mouse in both runs. The box still holds the same tiles, so -2 becomes -4, while
    // an empty box stays at 0 and just plays No again.
    QTest::mouseClick(button(form, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(fixture().modulo.ContaEsatti.valore(), 2 * points);
    QCOMPARE(pointsShown(form), NumeroInTesto(2 * points));
    QCOMPARE(fixture().player.cues, (std::vector<Cue>{Cue::No, Cue::No}));
}

void TestFormTessere::confermaByKeyboard()
{
    // A failed check inside conferma() returns from that function only, so the flag is still reset
    // and the tests that follow use the mouse.
    m_byKeyboard = true;
    conferma();
    m_byKeyboard = false;
}

// "Ricomincia" has the focus when the screen opens, as before the tiles took
// it; the tiles come first in the tab order, row by row; a full box takes no
// more from the keyboard either.
void TestFormTessere::keyboardFocusAndNames()
{
    FormTessere *form = open(QStringLiteral("Form2"), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    QCOMPARE(QApplication::focusWidget(), button(form, "Command3D1"));
    // Stepping back from Ricomincia reaches tile 9, so the last tile sits just before the button
    // in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), tile(form, 9));
    // Up goes to the previous tile in order, 9 to 8, not to tile 4 in the row above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), tile(form, 8));

    QAccessibleInterface *picture1 = QAccessible::queryAccessibleInterface(tileBox(form));
    QCOMPARE(picture1->text(QAccessible::Name), QStringLiteral("casella"));
    // Each tile put into the box is heard with what the box holds; a full
    // box says so.
    auto *announcer = form->findChild<StatusAnnouncer *>();
    // Opening the screen is announced with the instruction; waiting for it first keeps it from
    // being mistaken for the answer to a key press.
    QTRY_COMPARE(announcer->text(),
                 QStringLiteral("trascina nella casella in basso i numeri per formare il 10."));
    const QStringList heard = {
        "1 nella casella.",
        "1 nella casella, ora 1 + 1.",
        "1 nella casella, ora 1 + 1 + 1.",
        "1 nella casella, ora 1 + 1 + 1 + 1.",
        "La casella è piena, con 1 + 1 + 1 + 1.",
    };
    // Four presses fill the box and the fifth is refused. Each text is waited for before the next
    // press, or a later announcement could replace it unread.
    for (int i = 0; i < 5; ++i) {
        pressByKeyboard(tile(form, i));
        QTRY_COMPARE(announcer->text(), heard[i]);
    }
    for (int i = 0; i < 4; ++i) {
        QVERIFY(slot(form, i)->isVisible());
        QAccessibleInterface *posto = QAccessible::queryAccessibleInterface(slot(form, i));
        // A slot is named by the number it holds, and its place, counted from 1, goes in the
        // description.
        QCOMPARE(posto->text(QAccessible::Name), NumeroInTesto(1));
        QCOMPARE(posto->text(QAccessible::Description),
                 QStringLiteral("posto %1 della casella").arg(i + 1));
    }
    QVERIFY(tile(form, 4)->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(tile(form, 4))->text(QAccessible::Name),
             NumeroInTesto(1));
}

void TestFormTessere::ricomincia()
{
    FormTessere *form = open("Form4", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    drag(tile(form, 3), tileBox(form), freePart(form));
    QTest::mouseClick(button(form, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(pointsShown(form), QStringLiteral("-1"));

    // Ricomincia plays nothing and so draws no sound: only a background and ten digits are queued,
    // and remaining() below must be 0.
    pushSet(fixture().random, 17, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6});
    QTest::mouseClick(button(form, "Command3D1"), Qt::LeftButton);
    QCOMPARE(fixture().random.remaining(), 0u);
    // The fixed cost of 2 comes on top of the 1 already lost for the single wrong tile: -1 - 2 =
    // -3.
    QCOMPARE(fixture().modulo.ContaEsatti.valore(), -3);
    QCOMPARE(pointsShown(form), QStringLiteral("-3"));
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[16]);
    // Painted so: around the controls, not on the white tiles.
    const QImage shot = form->grab().toImage();
    QWidget *area = form->findChild<QWidget *>("area");
    // The grabbed pixel carries alpha in its top byte, which the mask removes before the
    // comparison with the table's colour.
    QCOMPARE(shot.pixel(area->mapTo(form, QPoint(5, 5))) & 0xFFFFFF, TabellaColori[16]);
    QCOMPARE(shot.pixel(tile(form, 0)->mapTo(form, QPoint(3, 3))) & 0xFFFFFF, Bianco);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(tile(form, i)->isVisible());
        QCOMPARE(tile(form, i)->text(), i == 9 ? QStringLiteral(" 60") : QStringLiteral(" 10"));
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(!slot(form, i)->isVisible());
    // No sound, and the sad face of the wrong sum still shows.
    QCOMPARE(fixture().player.cues, std::vector<Cue>{Cue::No});
    QVERIFY(form->findChild<QWidget *>("ComandoIconaNo")->isVisible());
    QVERIFY(!form->findChild<QWidget *>("ComandoIconaSi")->isVisible());

    // At 0 points, and on an empty box, it costs 2 all the same.
    QVERIFY(fixture().modulo.ContaEsatti.aggiungi(3));
    // The 3 points just added bring -3 to 0, so the next restart ends at -2.
    pushSet(fixture().random, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6});
    QTest::mouseClick(button(form, "Command3D1"), Qt::LeftButton);
    QCOMPARE(pointsShown(form), QStringLiteral("-2"));
    QCOMPARE(fixture().modulo.ContaEsatti.valore(), -2);
    QCOMPARE(fixture().player.cues.size(), 1u);

    // The new set takes drops again from the first slot.
    drag(tile(form, 9), tileBox(form), freePart(form));
    QCOMPARE(slot(form, 0)->text(), QStringLiteral(" 60"));
}

void TestFormTessere::pointsStopAtTheEndsOfTheirRange_data()
{
    // The range is that of a signed 16-bit number, and a change that would leave it is dropped
    // whole, not cut to the limit: 32765 + 3 = 32768 is one too many, so the points stay 32765,
    // while 32765 + 2 = 32767 is taken. At the other end -32767 - 2 = -32769 is refused and -32766
    // - 2 = -32768 is accepted.
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("drops");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("newSet");
    QTest::addColumn<QString>("caption");
    // Tiles 3, 7, 0, 9, ...
    QTest::newRow("right sum of 3 at 32765")
        << 32765 << QList<int>{0, 1, 2} << "SSCommand1" << true << " 32765";
    QTest::newRow("right sum of 2 at 32765: reaches the top")
        << 32765 << QList<int>{0, 1} << "SSCommand1" << true << " 32767";
    QTest::newRow("wrong sum of 2 at -32767")
        << -32767 << QList<int>{0, 3} << "SSCommand1" << false << "-32767";
    QTest::newRow("Ricomincia at -32767")
        << -32767 << QList<int>{} << "Command3D1" << true << "-32767";
    QTest::newRow("Ricomincia at -32766: reaches the bottom")
        << -32766 << QList<int>{} << "Command3D1" << true << "-32768";
}

void TestFormTessere::pointsStopAtTheEndsOfTheirRange()
{
    QFETCH(int, start);
    QFETCH(QList<int>, drops);
    QFETCH(QString, pressed);
    QFETCH(bool, newSet);
    QFETCH(QString, caption);
    FormTessere *form = open("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    QVERIFY(fixture().modulo.ContaEsatti.aggiungi(start));
    for (int i : drops)
        drag(tile(form, i), tileBox(form), freePart(form));

    const bool conferma = pressed == QLatin1String("SSCommand1");
    // Only a right confirmation draws a sound. Index 0 gives Si1, checked at the end.
    if (conferma && newSet)
        fixture().random.pushIndex(0, 4);
    if (newSet)
        pushSet(fixture().random, 9, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    // The byte array made by toLatin1() lives until the end of the whole statement, so the pointer
    // passed to button() stays valid for the search.
    QTest::mouseClick(button(form, pressed.toLatin1().constData()), Qt::LeftButton);

    // The points stay where the range ends, and the screen goes on as usual.
    QCOMPARE(pointsShown(form), caption);
    QCOMPARE(NumeroInTesto(fixture().modulo.ContaEsatti.valore()), caption);
    // Tile 0 was dropped in the rows that confirm, so there it is on view again only after a new
    // set; tile 9 is never dropped, and its caption tells a redrawn 5 from the old 8.
    QCOMPARE(tile(form, 0)->isVisible(), newSet);
    QCOMPARE(tile(form, 9)->text(), newSet ? QStringLiteral(" 5") : QStringLiteral(" 8"));
    if (conferma)
        QCOMPARE(fixture().player.cues, std::vector<Cue>{newSet ? Cue::Si1 : Cue::No});
    else
        QVERIFY(fixture().player.cues.empty());
}

QTEST_MAIN(TestFormTessere)
#include "test_form_tessere.moc"
