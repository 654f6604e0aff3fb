/*
 * Drives Form1, Form3 and Form7 through their on-screen number pad and checks that it acts as the
 * keyboard does, shows when it should and leaves the rest of the screen alone. open() scripts the
 * random numbers before it makes the screen, so the right answer is known in advance. play() runs
 * a string of steps on such a screen and returns a Seen; sameAsTyped() compares the Seen of a pad
 * run with that of a keyboard run. Numbers must be in the script before whatever draws them, be it
 * a new screen or a right answer.
 */
#include "exercises/associative/form7.h"
#include "shell/controls/answer_box.h"
#include "shell/scala.h"
#include "support/associative_boards.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/screens.h"
#include "support/touch.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// How the pupil first reaches the answer box.
enum class Reach { Mouse, Finger, Pen, None };

// What the pupil sees and hears after a sequence of keys: the screen's
// state as a test compares it between pad and keyboard.
struct Seen
{
    QStringList captions;
    QString typed;
    bool laughing = false;
    std::vector<Cue> cues;
    // Numbers taken from the scripted source so far; a run that drew one more than the other
    // differs here even if both screens look alike.
    std::size_t draws = 0;
    bool boxHasFocus = false;
    int esatti = 0;
    int errati = 0;

    // Compares the members one by one, captions and cues in their order too, so a member added to
    // Seen joins the pad and keyboard comparison by itself.
    bool operator==(const Seen &) const = default;
};

QString describe(const Seen &seen)
{
    // The first arg() call fills %1 to %3 in one pass, and each later call takes the lowest marker
    // left, so the calls must keep this order.
    return QStringLiteral("%1 | typed '%2' | %3 | %4 cues | %5 draws | focus %6")
        .arg(seen.captions.join(QLatin1Char('/')), seen.typed,
             seen.laughing ? QStringLiteral("laughing") : QStringLiteral("sad"))
        .arg(seen.cues.size())
        .arg(seen.draws)
        .arg(seen.boxHasFocus);
}

AnswerBox *answerBox(QWidget *form)
{
    return form->findChild<AnswerBox *>(QStringLiteral("Text1"));
}

// Null until the pad has been made, which happens only once it is wanted; callers have to allow
// for that.
QWidget *pad(QWidget *form)
{
    return form->findChild<QWidget *>(QStringLiteral("Tastierino"));
}

bool padShown(QWidget *form)
{
    QWidget *p = pad(form);
    return p && p->isVisible();
}

QPushButton *key(QWidget *form, const QString &name)
{
    QWidget *p = pad(form);
    return p ? p->findChild<QPushButton *>(name) : nullptr;
}

// The key a step stands for: a digit, C for "Cancella", E for "Invio".
QString keyName(QChar step)
{
    if (step == u'C')
        return QStringLiteral("TastoCancella");
    if (step == u'E')
        return QStringLiteral("TastoInvio");
    // A digit goes into the name as it is: '5' gives "Tasto5". The 'k' of a step string is used up
    // in play() and does not get here.
    return QStringLiteral("Tasto") + step;
}

void typeByKeyboard(QWidget *box, QChar step)
{
    if (step == u'C')
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (step == u'E')
        pressEnter(box, EnterKey::Plain);
    else
        QTest::keyClicks(box, QString(step));
}

// A press of the pointing device `device` on the middle of the box, and its
// release, as the platform hands them to the widget under it.
void pressWith(AnswerBox *box, const QPointingDevice *device, Qt::MouseButton button)
{
    // The box is a scroll area, whose mouse events arrive at its viewport and not at the box
    // itself.
    QWidget *viewport = box->viewport();
    const QPointF at = viewport->rect().center();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, {}, device);
    QApplication::sendEvent(viewport, &press);
    // The fifth argument lists the buttons still down: the pressed one during the press, none once
    // it is released.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, {}, {}, device);
    QApplication::sendEvent(viewport, &release);
}

void reach(AnswerBox *box, Reach how)
{
    switch (how) {
    case Reach::Mouse:
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        break;
    case Reach::Finger:
        tap(box);
        break;
    case Reach::Pen:
        pressWith(box, pen(), Qt::LeftButton);
        break;
    case Reach::None:
        break;
    }
}

// The six numbers of the associative board grouped into their three sums.
void makeTheSums(QWidget *form)
{
    // This click order belongs to the board from pushKnownBoard(); the board after it is clicked
    // from 0 to 5 in followsTheTotalBox().
    for (int i : {2, 3, 4, 5, 0, 1})
        QTest::mouseClick(form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i)),
                          Qt::LeftButton);
}

} // namespace

// Lets a Reach travel through the test table, in addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Reach)

class TestNumberPad : public ScreenTest
{
    Q_OBJECT

private slots:
    void sameAsTyped_data();
    void sameAsTyped();
    void whenItShows_data();
    void whenItShows();
    void followsTheTotalBox();
    void tapJustAfterAnotherScreens();
    void keysLeaveTheFocusInTheBox();
    void coversNothing_data();
    void coversNothing();
    void heldFingerOpensNoMenu_data();
    void heldFingerOpensNoMenu();

private:
    // Opens Form1, Form3 or Form7 as the menu does, its answer box on view: the
    // drills' first question hides 3 (7 + ____ = 10, 70 + ____ = 100), and
    // the associative board is the known one, its sums made.
    FormEsercizio *open(Fixture &f, const QString &screen);
    // Plays `steps` on a fresh screen, by the pad or by the keyboard; in the
    // pad's run a step after "k" is typed all the same.
    Seen play(const QString &screen, const QString &steps, bool byPad);
};

FormEsercizio *TestNumberPad::open(Fixture &f, const QString &screen)
{
    // Filled before the screen is made, because its first question or board draws from this
    // script.
    if (screen == u"Form7")
        pushKnownBoard(f.random);
    else
        f.random.push({ScriptedRandom::forIndex(4, 18), ScriptedRandom::forIndex(3, 11)});
    FormEsercizio *form = newExercise(screen, f.contesto);
    openAsFromMenu(form);
    // Form7 hides its answer box until the sums are made, so without this step the caller would
    // have no box to tap.
    if (screen == u"Form7")
        makeTheSums(form);
    return form;
}

Seen TestNumberPad::play(const QString &screen, const QString &steps, bool byPad)
{
    // A Fixture of its own for each run: counters, cues and script start afresh, and the two runs
    // differ only in how the keys are given.
    Fixture f;
    FormEsercizio *form = open(f, screen);
    // What a right answer draws next, the same for both runs.
    if (screen == u"Form7") {
        f.random.pushIndex(1, 4);
        pushNextBoard(f.random);
    } else
        f.random.push({0.0, ScriptedRandom::forIndex(9, 18), ScriptedRandom::forIndex(5, 11)});
    AnswerBox *box = answerBox(form);
    // Only the pad's run touches the box. As boxHasFocus is compared too, the tap must leave the
    // focus where the keyboard's run has it without one.
    if (byPad) {
        tap(box);
        // A warning and not QVERIFY, which returns without a value and so cannot be used in a
        // function that returns a Seen. A missing key is reported the same way below, and its step
        // is dropped.
        if (!padShown(form))
            qWarning("the pad did not show");
    }
    bool keyboard = !byPad;
    for (QChar step : steps) {
        // In "k3k5CC3k0E" the keyboard types 3 and 5, the pad clears both and enters 3, the
        // keyboard adds 0 and the pad confirms 30.
        if (step == u'k') {
            keyboard = true;
            continue;
        }
        if (keyboard) {
            typeByKeyboard(box, step);
        } else if (QPushButton *button = key(form, keyName(step))) {
            tap(button);
        } else {
            qWarning() << "no key for" << step;
        }
        // A "k" holds for one step only. The continue above skips this line, or the mark would be
        // gone before the step it is meant for.
        keyboard = !byPad;
    }

    Seen seen;
    for (auto *label : form->findChildren<QLabel *>()) {
        // Hidden and empty labels are left out; the object name goes in with the text, so the same
        // words on another label count as a difference.
        if (label->isVisible() && !label->text().isEmpty())
            seen.captions << label->objectName() + QLatin1Char('=') + label->text();
    }
    seen.typed = box->toPlainText();
    seen.laughing = form->findChild<QLabel *>(QStringLiteral("ComandoIconaSi"))->isVisible();
    seen.cues = f.player.cues;
    seen.draws = f.random.used();
    seen.boxHasFocus = QApplication::focusWidget() == box;
    seen.esatti = f.modulo.ContaEsatti.valore();
    seen.errati = f.modulo.ContaErrati.valore();
    // The screens were built on f.contesto, so they close before f goes out of scope; what the
    // test needs from them has been copied into seen by now.
    closeAllScreens();
    return seen;
}

void TestNumberPad::sameAsTyped_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("steps");
    // The right answers and wrong ones counted after the pad's run.
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");

    QTest::newRow("Form1 right answer") << "Form1"
                                        << "3E" << 1 << 0;
    QTest::newRow("Form1 wrong answer") << "Form1"
                                        << "4E" << 0 << 1;
    // On the drills an empty answer is judged and counts as wrong, while on Form7 it counts as
    // nothing, as its row below expects.
    QTest::newRow("Form1 Invio on an empty box") << "Form1"
                                                 << "E" << 0 << 1;
    QTest::newRow("Form1 Cancella on an empty box") << "Form1"
                                                    << "C" << 0 << 0;
    QTest::newRow("Form1 a digit taken back") << "Form1"
                                              << "4C3E" << 1 << 0;
    QTest::newRow("Form1 digits alone answer nothing") << "Form1"
                                                       << "12" << 0 << 0;
    QTest::newRow("Form1 right, then wrong") << "Form1"
                                             << "3E1E" << 1 << 1;
    QTest::newRow("Form3 right answer") << "Form3"
                                        << "30E" << 1 << 0;
    // Twenty digits, more than a signed 64-bit integer holds: the answer must still be judged,
    // once, as wrong.
    QTest::newRow("Form3 long number") << "Form3"
                                       << "12345678901234567890E" << 0 << 1;
    QTest::newRow("Form3 pad digit, keyboard Enter") << "Form3"
                                                     << "30kE" << 1 << 0;
    QTest::newRow("Form3 keyboard digit, pad Invio") << "Form3"
                                                     << "k3k5CC3k0E" << 1 << 0;
    QTest::newRow("Form7 right total") << "Form7" << QString::number(KnownTotal) + "E" << 1 << 0;
    // A wrong total on Form7 takes one from the right answers and leaves the wrong ones alone, so
    // a fresh count goes from 0 to -1.
    QTest::newRow("Form7 wrong total") << "Form7"
                                       << "11000E" << -1 << 0;
    QTest::newRow("Form7 Invio on an empty box") << "Form7"
                                                 << "E" << 0 << 0;
    // The box goes 1, 12, 120, back to 12 with Cancella, then 12000 after three zeros, which is
    // the right total.
    QTest::newRow("Form7 pad and keyboard mixed") << "Form7"
                                                  << "1k20C000E" << 1 << 0;
}

void TestNumberPad::sameAsTyped()
{
    QFETCH(QString, screen);
    QFETCH(QString, steps);
    QFETCH(int, esatti);
    QFETCH(int, errati);

    // The keyboard's run needs no "k" marks; remove() changes the string in place, so it works on
    // a copy and leaves steps whole for the pad's run.
    const Seen typed = play(screen, QString(steps).remove(u'k'), false);
    const Seen byPad = play(screen, steps, true);
    QVERIFY2(byPad == typed,
             qPrintable(QStringLiteral("pad: %1\nkeys: %2").arg(describe(byPad), describe(typed))));
    // Equal runs could still both be wrong, so the counters are also held against the numbers in
    // the table.
    QCOMPARE(byPad.esatti, esatti);
    QCOMPARE(byPad.errati, errati);
}

void TestNumberPad::whenItShows_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("lavagna");
    QTest::addColumn<Reach>("how");
    QTest::addColumn<bool>("shown");

    QTest::newRow("Form1 clicked with the mouse") << "Form1" << false << Reach::Mouse << false;
    QTest::newRow("Form1 touched with a finger") << "Form1" << false << Reach::Finger << true;
    QTest::newRow("Form1 touched with a pen") << "Form1" << false << Reach::Pen << true;
    QTest::newRow("Form1 untouched") << "Form1" << false << Reach::None << false;
    QTest::newRow("Form1 at the whiteboard, untouched") << "Form1" << true << Reach::None << true;
    QTest::newRow("Form3 touched with a finger") << "Form3" << false << Reach::Finger << true;
    QTest::newRow("Form7 clicked with the mouse") << "Form7" << false << Reach::Mouse << false;
    QTest::newRow("Form7 touched with a finger") << "Form7" << false << Reach::Finger << true;
    QTest::newRow("Form7 at the whiteboard, untouched") << "Form7" << true << Reach::None << true;
}

void TestNumberPad::whenItShows()
{
    QFETCH(QString, screen);
    QFETCH(bool, lavagna);
    QFETCH(Reach, how);
    QFETCH(bool, shown);

    Fixture &f = fixture();
    // Set before open(), which hands f.contesto to the new screen.
    f.contesto.lavagna = lavagna;
    FormEsercizio *form = open(f, screen);
    reach(answerBox(form), how);
    QCOMPARE(padShown(form), shown);
    // Our pad or the system's input method, never both.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(answerBox(form), &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), !shown);
    // Until it is wanted, the pad is not even made.
    if (!shown)
        QVERIFY(!pad(form));
}

// The associative board's pad shows with its total box alone, and once wanted
// comes back with the box on the next board.
void TestNumberPad::followsTheTotalBox()
{
    Fixture &f = fixture();
    pushKnownBoard(f.random);
    // Made by hand and not through open(), which would make the sums at once and leave no moment
    // to see the board without its pad.
    auto *form = new Form7(f.contesto);
    openAsFromMenu(form);
    QVERIFY(!pad(form));
    makeTheSums(form);
    tap(answerBox(form));
    QVERIFY(padShown(form));

    // The right total below draws the next board at once, so its numbers are pushed before the
    // first key.
    f.random.pushIndex(1, 4);
    pushNextBoard(f.random);
    for (QChar digit : QString::number(KnownTotal))
        tap(key(form, keyName(digit)));
    tap(key(form, QStringLiteral("TastoInvio")));
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QVERIFY(!answerBox(form)->isVisible());
    QVERIFY(!padShown(form));

    for (int i : {0, 1, 2, 3, 4, 5})
        QTest::mouseClick(form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i)),
                          Qt::LeftButton);
    QVERIFY(answerBox(form)->isVisible());
    QVERIFY(padShown(form));
}

// Qt takes a press soon after another near the same place for a double click,
// even when a new screen came in between: the first tap on the box counts.
void TestNumberPad::tapJustAfterAnotherScreens()
{
    {
        Fixture before;
        FormEsercizio *form = open(before, QStringLiteral("Form1"));
        tap(answerBox(form));
        closeAllScreens();
    }
    FormEsercizio *form = open(fixture(), QStringLiteral("Form3"));
    // No wait between this tap and the one on Form1: past the double-click interval the test would
    // no longer try what it is for.
    tap(answerBox(form));
    QVERIFY(padShown(form));
}

void TestNumberPad::keysLeaveTheFocusInTheBox()
{
    Fixture &f = fixture();
    FormEsercizio *form = open(f, QStringLiteral("Form1"));
    AnswerBox *box = answerBox(form);
    tap(box);
    const auto keys = pad(form)->findChildren<QPushButton *>();
    QCOMPARE(keys.size(), 12);
    QStringList captions;
    for (QPushButton *k : keys) {
        // A key that accepted focus would take it from the box when pressed, and the caret with
        // it.
        QCOMPARE(k->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QAccessible::queryAccessibleInterface(k)->text(QAccessible::Name), k->text());
        captions << k->text();
    }
    // findChildren() follows the order of the children, so this checks the order of the keys as
    // well as their captions.
    QCOMPARE(captions.join(u' '), QStringLiteral("1 2 3 4 5 6 7 8 9 0 Cancella Invio"));
    tap(key(form, QStringLiteral("Tasto5")));
    QCOMPARE(box->toPlainText(), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), box);
    // A key goes on typing where the keyboard left the caret.
    QTest::keyClick(box, Qt::Key_Home);
    tap(key(form, QStringLiteral("Tasto1")));
    // Home put the caret before the 5, so the 1 lands in front; a key that only appended would
    // give 51.
    QCOMPARE(box->toPlainText(), QStringLiteral("15"));
}

void TestNumberPad::coversNothing_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("Form1") << "Form1";
    QTest::newRow("Form3") << "Form3";
    QTest::newRow("Form7") << "Form7";
}

// Inside the designed area, clear of every control the screen shows, with
// keys as large as a fingertip.
void TestNumberPad::coversNothing()
{
    QFETCH(QString, screen);
    Fixture &f = fixture();
    // At the whiteboard the pad shows without a touch, so no tap is needed here.
    f.contesto.lavagna = true;
    FormEsercizio *form = open(f, screen);
    QWidget *p = pad(form);
    QVERIFY(p && p->isVisible());
    QWidget *area = p->parentWidget();
    // The pad's position is relative to its parent, while areaDisegno is measured from the
    // window's corner, hence the mapping.
    const QRect inWindow(area->mapTo(form, p->pos()), p->size());
    QVERIFY2(QRect(QPoint(0, 0), areaDisegno).contains(inWindow),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(inWindow.x())
                            .arg(inWindow.y())
                            .arg(inWindow.width())
                            .arg(inWindow.height())));
    // Only the pad's siblings are checked: they share its parent's coordinates, so the geometries
    // compare without mapping.
    for (QWidget *other : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == p || !other->isVisible() || other->size().isEmpty())
            continue;
        QVERIFY2(!other->geometry().intersects(p->geometry()), qPrintable(other->objectName()));
    }
    for (QPushButton *k : p->findChildren<QPushButton *>())
        QVERIFY(k->width() >= 64 && k->height() >= 64);
}

void TestNumberPad::heldFingerOpensNoMenu_data()
{
    QTest::addColumn<bool>("lavagna");
    QTest::addColumn<bool>("byFinger");
    QTest::addColumn<bool>("menu");

    QTest::newRow("right click with the mouse") << false << false << true;
    QTest::newRow("held finger") << false << true << false;
    // The whiteboard suppresses the menu whatever the device, even for the mouse.
    QTest::newRow("right click at the whiteboard") << true << false << false;
}

void TestNumberPad::heldFingerOpensNoMenu()
{
    QFETCH(bool, lavagna);
    QFETCH(bool, byFinger);
    QFETCH(bool, menu);

    Fixture &f = fixture();
    f.contesto.lavagna = lavagna;
    FormEsercizio *form = open(f, QStringLiteral("Form1"));
    AnswerBox *box = answerBox(form);
    // Windows turns a held finger or pen into a right click: a press, then
    // the context menu's request.
    pressWith(box, byFinger ? touchScreen() : QPointingDevice::primaryPointingDevice(),
              Qt::RightButton);
    bool opened = false;
    // Queued before the request, because a menu that runs its own event loop would keep
    // sendEvent() from returning: the timer fires inside that loop and closes it.
    QTimer::singleShot(0, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    const QPoint at = box->viewport()->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &request);
    // With no menu loop to run it, the timer fires here, before opened is read and while the
    // reference to it is still valid.
    QCoreApplication::processEvents();
    QCOMPARE(opened, menu);
    if (!menu)
        QCOMPARE(QApplication::focusWidget(), box);
}

QTEST_MAIN(TestNumberPad)
#include "test_number_pad.moc"
