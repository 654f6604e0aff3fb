#include "exercises/tiles/form_tessere.h"
#include "shell/form_esercizio.h"
#include "shell/navigatore.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/message_box_answer.h"
#include "support/screens.h"
#include "support/touch.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

enum class Input { Mouse, Finger };

// The draws a screen takes as it opens, the menu's included: every
// background is colour 4.
void pushOpening(ScriptedRandom &random, const QString &screen)
{
    if (screen == u"FormMenu")
        random.push(ScriptedRandom::forColour(4));
    else
        ::pushOpening(random, screen, 4);
}

// A left click or a finger's tap on `at` of `widget`, sent to its window as
// the platform sends them.
void press(Input input, QWidget *widget, QPoint at)
{
    if (input == Input::Finger) {
        tap(widget, at);
        return;
    }
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

// A control of the screen by objectName: a widget, or an entry of the menu bar.
void press(Input input, QWidget *screen, const QString &name)
{
    if (auto *entry = screen->findChild<QAction *>(name)) {
        auto *bar = screen->findChild<QMenuBar *>();
        press(input, bar, bar->actionGeometry(entry).center());
        return;
    }
    auto *widget = screen->findChild<QWidget *>(name);
    if (!widget) {
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(name)), __FILE__, __LINE__);
        return;
    }
    press(input, widget, widget->rect().center());
}

} // namespace

Q_DECLARE_METATYPE(Input)

// A finger on the screens works as the mouse: a tap is a click on every kind
// of control, and a tile follows a finger into the box.
class TestTouch : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tapIsAClick_data();
    void tapIsAClick();
    void fingerDragsATileIntoTheBox_data();
    void fingerDragsATileIntoTheBox();
    void secondFingerNeitherBreaksNorDoublesTheDrag_data();
    void secondFingerNeitherBreaksNorDoublesTheDrag();
    void cancelledTouchLeavesTheTile_data();
    void cancelledTouchLeavesTheTile();
    void questionDuringTheDragEndsIt_data();
    void questionDuringTheDragEndsIt();

private:
    // Opens a tiles screen as the menu does, on the tiles 1 to 9 and 0.
    FormTessere *openTiles(const QString &screen);
    // A finger drags tile `i` into the box's free part and lifts there.
    void dropInTheBox(FormTessere *form, int i);
    // One tile lies in the box, tile `dropped`, and the screen takes the
    // next drag at once.
    void verifyOneTileLanded(FormTessere *form, int dropped);
};

void TestTouch::initTestCase()
{
    ScreenTest::initTestCase();
    ignoreGrabWarnings();
}

void TestTouch::tapIsAClick_data()
{
    QTest::addColumn<Input>("input");
    // The screen the controls are on, opened through the title screen and
    // the menu.
    QTest::addColumn<QString>("screen");
    // Pressed in turn, by objectName: widgets and menu bar entries.
    QTest::addColumn<QStringList>("controls");
    // Pressed on the message box the last control opens, if any.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("boxSays");
    // The screen open after, none once the program has ended.
    QTest::addColumn<QString>("after");
    // The points, or right answers, held after; the test puts 3 there first.
    QTest::addColumn<int>("esatti");
    // A label's text after, if one is named.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");

    const auto none = QMessageBox::NoButton;
    const QString toMenu = QStringLiteral("Vuoi tornare al menù?");
    const QString toQuit = QStringLiteral("Vuoi uscire dal programma?");
    for (const Input input : {Input::Mouse, Input::Finger}) {
        const char *by = input == Input::Mouse ? "click" : "tap";
        const auto row = [by](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, by);
        };
        row("Avvio") << input << "FormAvvio" << QStringList{"BottoneAvvio"} << none << ""
                     << "FormMenu" << 0 << ""
                     << "";
        for (const ExerciseScreen &screen : ExerciseScreens)
            QTest::addRow("menu's %s, %s", screen.menuButton, by)
                << input << "FormMenu" << QStringList{screen.menuButton} << none << ""
                << screen.name << 3 << ""
                << "";
        row("menu's Esci, Sì") << input << "FormMenu" << QStringList{"Command1"} << QMessageBox::Yes
                               << toQuit << "" << 3 << ""
                               << "";
        row("menu's Esci, No") << input << "FormMenu" << QStringList{"Command1"} << QMessageBox::No
                               << toQuit << "FormMenu" << 3 << ""
                               << "";
        row("BottoneEsci, Sì") << input << "Form1" << QStringList{"BottoneEsci"} << QMessageBox::Yes
                               << toMenu << "FormMenu" << 0 << ""
                               << "";
        row("BottoneEsci, No") << input << "Form1" << QStringList{"BottoneEsci"} << QMessageBox::No
                               << toMenu << "Form1" << 3 << ""
                               << "";
        row("menu bar's Esci, Sì") << input << "Form2" << QStringList{"mnuEsci"} << QMessageBox::Yes
                                   << toMenu << "FormMenu" << 0 << ""
                                   << "";
        row("menu bar's Esci, No") << input << "Form5" << QStringList{"mnuEsci"} << QMessageBox::No
                                   << toMenu << "Form5" << 3 << ""
                                   << "";
        row("Azzera conteggio") << input << "Form1" << QStringList{"MenuAzzera"} << none << ""
                                << "Form1" << 0 << "EtichettaEsatti"
                                << "0";
        row("Informazioni, OK") << input << "Form1" << QStringList{"MenuInformazioni"}
                                << QMessageBox::Ok << "Autore di prova"
                                << "Form1" << 3 << ""
                                << "";
        // A wrong pair: a right one would draw its cue.
        row("pair grid's boxes 1 and 2")
            << input << "Form5" << QStringList{"Label3(0)", "Label3(2)"} << none << ""
            << "Form5" << 2 << "EtichettaEsatti"
            << " 2";
        row("associative boxes 1.500 and 500")
            << input << "Form7" << QStringList{"Label3(2)", "Label3(3)"} << none << ""
            << "Form7" << 3 << "Label4(0)"
            << "2.000";
    }
}

void TestTouch::tapIsAClick()
{
    QFETCH(Input, input);
    QFETCH(QString, screen);
    QFETCH(QStringList, controls);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, boxSays);
    QFETCH(QString, after);
    QFETCH(int, esatti);
    QFETCH(QString, label);
    QFETCH(QString, shown);

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    f.random.push(ScriptedRandom::forColour(3));
    nav.avvia();
    if (screen != u"FormAvvio") {
        pushOpening(f.random, QStringLiteral("FormMenu"));
        QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                          Qt::LeftButton);
    }
    if (screen != u"FormAvvio" && screen != u"FormMenu") {
        pushOpening(f.random, screen);
        QAbstractButton *button = menuButtonOpening(nav.schermataAperta(), screen);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QWidget *open = nav.schermataAperta();
    QCOMPARE(open->objectName(), screen);
    QVERIFY(QTest::qWaitForWindowActive(open));
    QVERIFY(f.modulo.ContaEsatti.aggiungi(3));
    if (!after.isEmpty() && after != screen)
        pushOpening(f.random, after);
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);

    // Armed only when a box is to come: the handler waits for one a while.
    QString said;
    bool closed = false;
    std::shared_ptr<bool> came;
    if (answer != QMessageBox::NoButton)
        came = handleNextMessageBox([&](QMessageBox *box) {
            said = box->text();
            // A box that ignores the press is closed after a while, so the
            // test can report it.
            QTimer::singleShot(2000, box, [box] { box->reject(); });
            QAbstractButton *button = box->button(answer);
            const QPointer<QMessageBox> open = box;
            press(input, button, button->rect().center());
            // Deleted once closed.
            closed = !open || !open->isVisible();
        });
    for (const QString &control : controls)
        press(input, open, control);

    if (came) {
        QTRY_VERIFY(*came);
        QVERIFY2(said.contains(boxSays), qPrintable(said));
        QVERIFY2(closed, "the message box ignored the press on its button");
    }
    if (after.isEmpty()) {
        QCOMPARE(ended.count(), 1);
    } else {
        QCOMPARE(ended.count(), 0);
        QCOMPARE(nav.schermataAperta()->objectName(), after);
        QVERIFY(nav.schermataAperta()->isVisible());
    }
    QCOMPARE(f.modulo.ContaEsatti.valore(), esatti);
    if (!label.isEmpty())
        QCOMPARE(labelText(nav.schermataAperta(), qPrintable(label)), shown);
}

FormTessere *TestTouch::openTiles(const QString &screen)
{
    auto *form = qobject_cast<FormTessere *>(newExercise(screen, fixture().contesto));
    pushOpening(fixture().random, screen);
    openAsFromMenu(form);
    return form;
}

void TestTouch::dropInTheBox(FormTessere *form, int i)
{
    touchDown(tile(form, i));
    touchMoveTo(tileBox(form), freePart(form));
    touchUp(tileBox(form), freePart(form));
}

void TestTouch::verifyOneTileLanded(FormTessere *form, int dropped)
{
    QVERIFY(dragOutline(form)->isHidden());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(slot(form, 0)->isVisible());
    QCOMPARE(slot(form, 0)->text(), tile(form, dropped)->text());
    QVERIFY(slot(form, 1)->isHidden());
    for (int i = 0; i < 10; ++i)
        QCOMPARE(tile(form, i)->isHidden(), i == dropped);

    const int next = dropped == 0 ? 1 : 0;
    dropInTheBox(form, next);
    QCOMPARE(slot(form, 1)->text(), tile(form, next)->text());
    QVERIFY(tile(form, next)->isHidden());
    QVERIFY(dragOutline(form)->isHidden());
}

void TestTouch::fingerDragsATileIntoTheBox_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    // The tile tapped just before: the finger's second touch on the spot
    // comes as a double click.
    QTest::addColumn<bool>("tappedFirst");
    QTest::newRow("Form2") << "Form2"
                           << " 2" << false;
    QTest::newRow("Form4") << "Form4"
                           << " 20" << false;
    QTest::newRow("Form2, tile tapped just before") << "Form2"
                                                    << " 2" << true;
}

void TestTouch::fingerDragsATileIntoTheBox()
{
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(bool, tappedFirst);
    FormTessere *form = openTiles(screen);
    QLabel *t = tile(form, 1);
    const QRect tileAt = t->geometry();
    QWidget *outline = dragOutline(form);
    if (tappedFirst) {
        // A tap is a drag that ends where it began.
        tap(t);
        QVERIFY(outline->isHidden());
        QVERIFY(t->isVisible());
    }

    touchDown(t);
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->geometry(), QRect(inWindow(t, {0, 0}), t->size()));
    // The finger went down on the tile's middle, and keeps that grip.
    const QPoint grip = t->rect().center();
    const QList<QPair<QWidget *, QPoint>> path{{t, grip + QPoint(7, 3)},
                                               {form->centralWidget(), {300, 200}},
                                               {tileBox(form), freePart(form)}};
    for (const auto &[over, at] : path) {
        touchMoveTo(over, at);
        QCOMPARE(outline->pos(), inWindow(over, at) - grip);
        QCOMPARE(outline->size(), t->size());
        QVERIFY(t->isVisible());
        QCOMPARE(t->geometry(), tileAt);
    }
    touchUp(tileBox(form), freePart(form));

    QCOMPARE(slot(form, 0)->text(), caption);
    verifyOneTileLanded(form, 1);
}

void TestTouch::secondFingerNeitherBreaksNorDoublesTheDrag_data()
{
    // Where the second finger goes down and is lifted.
    QTest::addColumn<QString>("secondOn");
    // Lifted after the first, having moved over the box.
    QTest::addColumn<bool>("liftedLast");
    QTest::newRow("on another tile") << "Label3(3)" << false;
    QTest::newRow("on the box") << "Picture1" << false;
    QTest::newRow("on Conferma") << "SSCommand1" << false;
    QTest::newRow("on the background") << "area" << false;
    QTest::newRow("on another tile, lifted last over the box") << "Label3(3)" << true;
}

void TestTouch::secondFingerNeitherBreaksNorDoublesTheDrag()
{
    QFETCH(QString, secondOn);
    QFETCH(bool, liftedLast);
    FormTessere *form = openTiles(QStringLiteral("Form2"));
    auto *second = form->findChild<QWidget *>(secondOn);
    QVERIFY(second);
    const QPoint at =
        secondOn == u"area" ? QPoint(10, second->height() - 10) : second->rect().center();

    touchDown(tile(form, 1));
    touchMoveTo(form->centralWidget(), {300, 200});
    touchDown(second, 1);
    QVERIFY(dragOutline(form)->isVisible());
    // The outline still follows the first finger.
    touchMoveTo(tileBox(form), freePart(form));
    QCOMPARE(dragOutline(form)->pos(),
             inWindow(tileBox(form), freePart(form)) - tile(form, 1)->rect().center());
    if (!liftedLast)
        touchUp(second, at, 1);
    touchUp(tileBox(form), freePart(form));
    if (liftedLast) {
        touchMoveTo(tileBox(form), freePart(form), 1);
        touchUp(tileBox(form), freePart(form), 1);
    }

    QVERIFY(fixture().player.cues.empty());
    verifyOneTileLanded(form, 1);
}

void TestTouch::cancelledTouchLeavesTheTile_data()
{
    QTest::addColumn<bool>("overTheBox");
    QTest::newRow("cancelled where it went down") << false;
    QTest::newRow("cancelled over the box") << true;
}

void TestTouch::cancelledTouchLeavesTheTile()
{
    QFETCH(bool, overTheBox);
    FormTessere *form = openTiles(QStringLiteral("Form2"));
    touchDown(tile(form, 1));
    if (overTheBox)
        touchMoveTo(tileBox(form), freePart(form));
    QVERIFY(dragOutline(form)->isVisible());

    touchCancel(form);

    QVERIFY(dragOutline(form)->isHidden());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(tile(form, 1)->isVisible());
    QVERIFY(slot(form, 0)->isHidden());
    // The screen goes on as before: the next finger drags a tile in.
    dropInTheBox(form, 2);
    verifyOneTileLanded(form, 2);
}

void TestTouch::questionDuringTheDragEndsIt_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // The finger is lifted while the box is open, and the answer tapped; or
    // it stays on the screen, the box is answered with the mouse, and the
    // finger is lifted after, over the box.
    QTest::addColumn<bool>("liftedFirst");
    QTest::newRow("return question, finger lifted, No tapped")
        << "mnuEsci" << QMessageBox::No << true;
    QTest::newRow("about box, finger lifted, OK tapped")
        << "MenuInformazioni" << QMessageBox::Ok << true;
    QTest::newRow("return question, No clicked, finger lifted after")
        << "mnuEsci" << QMessageBox::No << false;
}

void TestTouch::questionDuringTheDragEndsIt()
{
    QFETCH(QString, entry);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, liftedFirst);
    FormTessere *form = openTiles(QStringLiteral("Form2"));
    touchDown(tile(form, 1));
    touchMoveTo(form->centralWidget(), {300, 200});
    QVERIFY(dragOutline(form)->isVisible());

    bool outlineWhileOpen = true;
    QWidget *grabberWhileOpen = nullptr;
    bool closed = false;
    auto came = handleNextMessageBox([&](QMessageBox *box) {
        outlineWhileOpen = dragOutline(form)->isVisible();
        grabberWhileOpen = QWidget::mouseGrabber();
        // A box that ignores the answer is closed after a while, so the test
        // can report it.
        QTimer::singleShot(2000, box, [box] { box->reject(); });
        QAbstractButton *button = box->button(answer);
        const QPointer<QMessageBox> open = box;
        if (liftedFirst) {
            touchUp(tileBox(form), freePart(form));
            tap(button);
        } else {
            press(Input::Mouse, button, button->rect().center());
        }
        // Deleted once closed.
        closed = !open || !open->isVisible();
    });
    form->findChild<QAction *>(entry)->trigger();
    QTRY_VERIFY(*came);
    QVERIFY2(closed, "the message box ignored its answer");
    QVERIFY2(!outlineWhileOpen, "the drag outline stayed on view over the message box");
    QCOMPARE(grabberWhileOpen, nullptr);
    if (!liftedFirst)
        touchUp(tileBox(form), freePart(form));

    QVERIFY(tile(form, 1)->isVisible());
    QVERIFY(slot(form, 0)->isHidden());
    dropInTheBox(form, 2);
    verifyOneTileLanded(form, 2);
}

QTEST_MAIN(TestTouch)
#include "test_touch.moc"
