// A pupil at random, for a long time: clicks and taps anywhere, keys and text
// into the focused control, drags from and to anywhere, the menu bar, message boxes
// answered by mouse and keyboard, across the menu and all eight screens of the
// real program. After every action the state on view must still make sense.
//
// Input goes to the windows as the platform delivers it, so a message box
// blocks the screen beneath and a grab takes the mouse, as for a real pupil.
// Every step runs from the event loop; a step that opens a modal message box
// returns at once, and the next steps act on the box.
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
#include "shell/applicazione.h"
#include "shell/contesto.h"
#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "shell/navigatore.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "support/touch.h"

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

// Searches the sixteen palette entries from 0 upwards and returns the first that matches, or
// nothing for a colour outside the palette. The grid and association checks use it to turn a
// widget's background back into the number of the pair it stands for.
std::optional<int> paletteIndex(Colore colour)
{
    for (int n = 0; n < 16; ++n) {
        if (ColorePalette(n) == colour)
            return n;
    }
    return std::nullopt;
}

// Takes null, since childAt() and focusWidget() both return it when nothing is there, and gives a
// placeholder that can go straight into a trace line.
QString name(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// The characters a pupil's fingers find, and some they should not.
const QString KeyboardCharacters =
    QStringLiteral("0123456789 0123456789 +-.,.,  \t\nabcxyzSNEe%()'");
// Each entry is drawn whole by randomText(), so one draw can add up to twenty characters;
// typeString() then splits it into key events again.
const QStringList Oddities = {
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

// Drives the program through a chain of single steps: run() opens the first session and enters the
// event loop, and each step() sends one action through act(), tests the result with check() and
// schedules its successor. A Session lives from restart() until the exit question gets its Yes,
// while the action count, the visit counts and the dice go on across sessions. A broken rule ends
// the process in fail(), so the code after a check can rely on what was checked.
class Monkey final : public QObject
{
public:
    // One seed feeds two generators: m_dice chooses the actions and m_random goes to the sessions.
    // The exclusive-or gives the second a different seed, so that the two do not draw the same
    // sequence.
    Monkey(std::uint64_t seed, long limit, long traceFrom)
        : m_seed(seed)
        , m_limit(limit)
        , m_traceFrom(traceFrom)
        , m_dice(seed)
        , m_random(seed ^ 0x9E3779B97F4A7C15ULL)
    {}

    // Returns the code that finish() hands to exit(), which is 0. A failure does not come back
    // through here, as fail() ends the process itself, and summary() may still do so after the
    // loop has ended.
    int run()
    {
        m_clock.start();
        restart();
        scheduleNext();
        const int outcome = QApplication::exec();
        summary();
        return outcome;
    }

private:
    // The order matters: the pending flag is cleared first, or scheduleNext() at the end would
    // find it set and the run would stall. The action is then counted, described, sent, traced and
    // checked before the next one is scheduled.
    void step()
    {
        m_pending = false;
        // With a limit of 3, three steps act and the fourth finds the count at 3 and finishes; a
        // limit of 0 or less finishes without an action.
        if (m_actions >= m_limit) {
            finish();
            return;
        }
        // The restart waits for the step after the one that ended the program. Destroying the
        // session as soon as fineProgramma arrives would delete the navigator in the middle of its
        // own signal, with the rest of the action still to run.
        if (m_over)
            restart();
        const long n = ++m_actions;
        m_description.clear();
        act();
        // Printed after act(), because the description is put together while the action runs, and
        // before check(), so that a failing action is already in the trace when check() ends the
        // process.
        if (n >= m_traceFrom)
            std::fprintf(stderr, "monkey: action %ld: %s\n", n, qPrintable(m_description));
        check(n);
        scheduleNext();
    }

    // One step waits at a time: QTest spins the event loop while it sends
    // input, and a step must not start inside another.
    void scheduleNext()
    {
        // Sets the flag and reads its old value in one go: a second call before the waiting step
        // has run changes nothing.
        if (std::exchange(m_pending, true))
            return;
        // A zero timer fires once control is back in the event loop, so the current step has
        // returned by then.
        QTimer::singleShot(0, this, [this] { step(); });
    }

    // An open message box is rejected before the last check, which also proves that it goes away
    // cleanly. The exit code 0 is given only after that check has passed.
    void finish()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
        check(m_actions);
        QApplication::exit(0);
    }

    // Yes on the exit question ends the program: the next action starts it
    // again, on a new title screen and with new shared values.
    void restart()
    {
        // The first call comes from run() with no session yet, so it closes nothing and does not
        // count as an exit.
        if (m_session) {
            closeAllScreens();
            ++m_visits[QStringLiteral("(exit)")];
        }
        // The old session is destroyed by itself first. Assigning the new one directly would build
        // it while the old one was still alive, and two sets of screens would exist at once.
        m_session.reset();
        m_session = std::make_unique<Session>(m_random, m_player);
        m_over = false;
        // The handler only sets a flag, which the input helpers, check() and the next step() read.
        // It is connected before avvia() so that no signal from the new session is missed.
        QObject::connect(&m_session->navigatore, &Navigatore::fineProgramma, this,
                         [this] { m_over = true; });
        m_session->navigatore.avvia();
        // The new session's counters are compared with 0 rather than with the last values of the
        // old one, and no label is excused any longer. m_oldTexts can stay as it is, since it is
        // read only where m_skipped is true.
        m_lastCounts = {0, 0};
        m_skipped = {false, false};
    }

    // Both ends are included, and a must not exceed b. The mapping from generator to number is
    // left to the standard library, so a seed replays the same actions only with the same library.
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_dice); }
    bool likely(double p) { return std::bernoulli_distribution(p)(m_dice); }
    // The list must hold at least one element: an empty one would ask between() for a number from
    // 0 to -1.
    template <typename T> T pick(const QList<T> &list)
    {
        return list.at(between(0, static_cast<int>(list.size()) - 1));
    }

    // An action made of several parts builds one line, such as a click followed by "; answer 7".
    // step() empties the text before each action, and fail() prints it.
    void describe(const QString &text)
    {
        if (!m_description.isEmpty())
            m_description += QStringLiteral("; ");
        m_description += text;
    }

    // Asked of the navigator at each use, because the open screen can change in the middle of an
    // action. It can be null.
    QWidget *screen() const { return m_session->navigatore.schermataAperta(); }

    void act()
    {
        // While a modal box is open the whole action goes to it. The key stored here, "box: " and
        // the text, has to match the entries that summary() looks for.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++m_visits[QStringLiteral("box: ") + box->text()];
            actOnBox(box);
            return;
        }
        QWidget *window = screen();
        if (!window)
            fail(QStringLiteral("no screen is open"));
        ++m_visits[window->objectName()];

        // Each bound less the one before is the share in percent: taps 4, clicks on controls 18,
        // the informed player 23, long use 1. A die of 50 passes the bound 49 of the drag with
        // keys and becomes a key press. Moving a bound, or adding a draw anywhere, changes what an
        // existing seed replays.
        const int die = between(0, 99);
        if (die < 4)
            tapControl(window);
        else if (die < 22)
            clickControl(window);
        else if (die < 30)
            click(window, anyPoint(window), Qt::LeftButton);
        else if (die < 33)
            doubleClick(window);
        else if (die < 35)
            click(window, anyPoint(window), likely(0.5) ? Qt::RightButton : Qt::MiddleButton);
        else if (die < 46)
            drag(window, false);
        else if (die < 49)
            drag(window, true);
        else if (die < 61)
            pressAnyKey(window);
        else if (die < 69)
            typeText();
        else if (die < 70)
            paste(window);
        else if (die < 75)
            menuEntry(window);
        else if (die < 76)
            menuByKeyboard(window);
        else if (die < 99)
            knowingPupil(window);
        else
            longUse(window);
    }

    // Once the exit question has had its Yes the program is over: what is
    // left of an action goes nowhere.
    bool programOver() const { return m_over; }
    // The flag is tested at each event and not once per action, since the Yes can come between two
    // events of the same action, after which the window pointers an action still holds may be
    // stale.
    void mClick(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!programOver())
            QTest::mouseClick(w, b, m, at);
    }
    void mDoubleClick(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!programOver())
            QTest::mouseDClick(w, b, m, at);
    }
    void mPress(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        if (!programOver())
            QTest::mousePress(w, b, m, at);
    }
    void mMove(QWindow *w, QPoint at)
    {
        if (!programOver())
            QTest::mouseMove(w, at);
    }
    // The button goes up even after the end, or QTest would hold it down
    // into the next run.
    void mRelease(QWindow *w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
    {
        QTest::mouseRelease(w, b, m, at);
    }
    // A null window is let through quietly, because windowWithFocus() returns one when neither a
    // focused window nor a screen exists.
    void kClick(QWindow *w, Qt::Key key, Qt::KeyboardModifiers m = {})
    {
        if (!programOver() && w)
            QTest::keyClick(w, key, m);
    }
    // Sends the key code and the text separately, so that a character with no key of its own still
    // arrives as text.
    void kText(QWindow *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers m)
    {
        if (!programOver() && w)
            QTest::sendKeyEvent(QTest::Click, w, key, text, m);
    }

    // Counts in window coordinates from 1 to the width or height less 1, which leaves out the
    // first column and row. The window has to be at least 2 pixels wide and high.
    QPoint anyPoint(QWidget *window)
    {
        return {between(1, window->width() - 1), between(1, window->height() - 1)};
    }

    // The result is in coordinates of the top-level window, as events are sent to its handle and
    // not to the widget. The lower bound of 0 keeps the range valid for a widget without extent,
    // which then gives its origin.
    QPoint pointIn(QWidget *widget)
    {
        const QPoint inside(between(0, std::max(0, widget->width() - 1)),
                            between(0, std::max(0, widget->height() - 1)));
        return widget->mapTo(widget->window(), inside);
    }

    QPoint centre(QWidget *widget)
    {
        return widget->mapTo(widget->window(), widget->rect().center());
    }

    void click(QWidget *window, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Described before the event goes out, because the click may close the window or change
        // what lies at the point.
        describe(QStringLiteral("click %1 at %2,%3 (%4)")
                     .arg(int(button))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(name(window->childAt(at))));
        QPointer<QWidget> guard(window);
        mClick(window->windowHandle(), button, {}, at);
    }

    // Seven clicks in ten hit the centre and the others any point of the control, edges and
    // corners included. On a window without usable controls the action does nothing and its
    // description stays empty.
    void clickControl(QWidget *window)
    {
        const QList<QWidget *> controls = visibleControls(window);
        if (controls.isEmpty())
            return;
        QWidget *w = pick(controls);
        click(window, likely(0.7) ? centre(w) : pointIn(w));
    }

    // A finger's tap, as at a whiteboard: it also brings up the number pad,
    // whose keys the clicks then find.
    void tapControl(QWidget *window)
    {
        const QList<QWidget *> controls = visibleControls(window);
        if (controls.isEmpty())
            return;
        QWidget *w = pick(controls);
        describe(QStringLiteral("tap on %1").arg(name(w)));
        tap(w);
    }

    void doubleClick(QWidget *window)
    {
        const QList<QWidget *> controls = visibleControls(window);
        if (controls.isEmpty())
            return;
        const QPoint at = centre(pick(controls));
        describe(QStringLiteral("double click at %1,%2").arg(at.x()).arg(at.y()));
        mDoubleClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    // Collects nested widgets at any depth, so a container and its children can both be picked.
    // Left out are separate windows, whose points would not belong to this window, widgets without
    // extent, and those with no object name or a Qt internal one, which a trace could not
    // identify.
    QList<QWidget *> visibleControls(QWidget *window)
    {
        QList<QWidget *> result;
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0
                && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                result.append(w);
        }
        return result;
    }

    // Press somewhere (often on a tile or slot), move a few times with the
    // button held, release somewhere (often on the drop box). With `withKeys`,
    // keys are pressed while the button is held: Alt and Enter on the menu
    // bar open the return question in the middle of the drag.
    void drag(QWidget *window, bool withKeys)
    {
        QWindow *w = window->windowHandle();
        const QList<QWidget *> controls = visibleControls(window);
        // Three chances one after the other: half the aims go to the preferred widget if it is
        // visible, 60 % of the rest to any control, and what remains to any point. That makes 50,
        // 30 and 20 %; where the preferred widget is missing it is 60 and 40 %.
        auto aimAt = [&](const char *preferred) -> QPoint {
            if (likely(0.5)) {
                if (auto *p = window->findChild<QWidget *>(QLatin1String(preferred));
                    p && p->isVisible())
                    return pointIn(p);
            }
            if (!controls.isEmpty() && likely(0.6))
                return pointIn(pick(controls));
            return anyPoint(window);
        };
        const QPoint from = aimAt(likely(0.5) ? "Label3(0)" : "Label4(0)");
        const QPoint a = aimAt("Picture1");
        describe(QStringLiteral("drag %1,%2 (%3) to %4,%5 (%6)%7")
                     .arg(from.x())
                     .arg(from.y())
                     .arg(name(window->childAt(from)))
                     .arg(a.x())
                     .arg(a.y())
                     .arg(name(window->childAt(a)))
                     .arg(withKeys ? QStringLiteral(" with keys") : QString()));
        // Becomes null when the window is destroyed, which a key or a move in the middle of the
        // drag can bring about; the later stages test it before they use w.
        QPointer<QWindow> guard(w);
        mPress(w, Qt::LeftButton, {}, from);
        // With 4 steps a drag from x 100 to x 200 passes 125, 150, 175 and 200. With 0 steps the
        // loop is skipped, and the move just before the release is the only one.
        const int steps = between(0, 4);
        for (int i = 1; i <= steps && guard; ++i)
            mMove(w, from + (a - from) * i / std::max(1, steps));
        if (withKeys && guard) {
            QWindow *focus = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w;
            switch (between(0, 3)) {
            case 0:
                // Alt alone, then Enter on the first entry of the bar.
                kClick(focus, Qt::Key_Alt);
                // The focus is read again after Alt, which may have moved it or left no window
                // with it.
                if (QGuiApplication::focusWindow())
                    kClick(QGuiApplication::focusWindow(), Qt::Key_Return);
                break;
            case 1:
                kClick(focus, Qt::Key_Escape);
                break;
            case 2:
                kClick(focus, Qt::Key_Return);
                break;
            default:
                // The entry is triggered directly rather than clicked, as the mouse button is
                // already held down for the drag.
                if (auto *main = qobject_cast<QMainWindow *>(window)) {
                    const QList<QAction *> entries = main->menuBar()->actions();
                    if (!entries.isEmpty())
                        pick(entries)->trigger();
                }
                break;
            }
        }
        // A step that opened a box comes back here once it is answered; the
        // screen may be gone by then, and the button goes up over the next.
        QWindow *releaseAt = guard && guard->isVisible() ? guard.data() : nullptr;
        if (!releaseAt && screen())
            releaseAt = screen()->windowHandle();
        if (releaseAt) {
            // The pointer goes to the end point before the button goes up, so that the drop
            // happens there even when the drag had no steps or went on over another screen.
            mMove(releaseAt, a);
            mRelease(releaseAt, Qt::LeftButton, {}, a);
        }
    }

    // Asked afresh for every key: a key may close the window it went to.
    QWindow *windowWithFocus(QWidget * = nullptr)
    {
        // Prefers the window that has the focus, which may be a message box or a menu, and falls
        // back on the open screen. Null means that there is nowhere to send a key.
        if (QWindow *w = QGuiApplication::focusWindow())
            return w;
        return screen() ? screen()->windowHandle() : nullptr;
    }

    void pressKey(QWindow *w, Qt::Key key, Qt::KeyboardModifiers mod = {}) { kClick(w, key, mod); }

    void pressAnyKey(QWidget *window)
    {
        struct KeyStroke
        {
            Qt::Key key;
            Qt::KeyboardModifiers mod;
        };
        // Plain Return is listed twice and so comes up in 2 of 22 draws, twice as often as any
        // other stroke.
        static const QList<KeyStroke> withKeys = {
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
        const KeyStroke t = pick(withKeys);
        describe(QStringLiteral("key %1 mod %2 to %3")
                     .arg(int(t.key), 0, 16)
                     .arg(int(t.mod), 0, 16)
                     .arg(name(QApplication::focusWidget())));
        pressKey(windowWithFocus(window), t.key, t.mod);
    }

    // The length counts draws and not characters: about one draw in twelve takes an entry from
    // Oddities, so eight draws can give far more than eight characters.
    QString randomText(int length)
    {
        QString text;
        for (int i = 0; i < length; ++i) {
            if (likely(0.08))
                text += pick(Oddities);
            else
                text += KeyboardCharacters.at(
                    between(0, static_cast<int>(KeyboardCharacters.size()) - 1));
        }
        return text;
    }

    void typeString(const QString &text)
    {
        // One key event per character as a keyboard sends it; characters
        // outside ASCII come as text with no key of their own.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane takes two units and has to go out as one event.
            // For a pair at index 3, both units are taken while i moves to 4, and the loop then
            // goes on at 5.
            QString c = text.mid(i, 1);
            if (text.at(i).isHighSurrogate() && i + 1 < text.size())
                c = text.mid(i++, 2);
            const char16_t u = c.at(0).unicode();
            QWindow *w = windowWithFocus();
            if (!w)
                return;
            Qt::Key key = Qt::Key_unknown;
            // Newline and tab go out as real keys, so a random text can confirm an answer or move
            // the focus halfway, and the remaining characters go to whatever has the focus then.
            if (u == u'\n' || u == u'\r') {
                kClick(w, Qt::Key_Return);
                continue;
            }
            if (u == u'\t') {
                kClick(w, Qt::Key_Tab);
                continue;
            }
            // Qt's codes for ASCII letters are those of the capitals, so an 'a' is sent with Key_A
            // while its text stays lower case. For everything else the key remains unknown and
            // only the text counts.
            if (u < 0x80)
                key = Qt::Key(QChar(u).toUpper().unicode());
            kText(w, key, c, {});
        }
    }

    void typeText()
    {
        const QString text = randomText(between(1, 8));
        describe(QStringLiteral("type \"%1\" to %2").arg(text, name(QApplication::focusWidget())));
        typeString(text);
    }

    void paste(QWidget *window)
    {
        // One paste in five is 10000 draws long, the others at most 300.
        const int length = likely(0.2) ? 10000 : between(1, 300);
        QString text = randomText(length);
        // Half the pastes are nothing but nines: from twenty digits on, such a number is beyond a
        // 64-bit integer. The random text is drawn in both cases.
        if (likely(0.5))
            text = QString(length, QLatin1Char('9'));
        QGuiApplication::clipboard()->setText(text);
        describe(QStringLiteral("paste %1 characters to %2")
                     .arg(text.size())
                     .arg(name(QApplication::focusWidget())));
        pressKey(windowWithFocus(window), Qt::Key_V, Qt::ControlModifier);
    }

    // Clicks the entry with the mouse, as opposed to menuByKeyboard(). A window that is not a
    // QMainWindow has no menu bar to ask for, so a control is clicked instead.
    void menuEntry(QWidget *window)
    {
        auto *main = qobject_cast<QMainWindow *>(window);
        if (!main) {
            clickControl(window);
            return;
        }
        QMenuBar *bar = main->menuBar();
        const QList<QAction *> entries = bar->actions();
        QAction *entry = pick(entries);
        // actionGeometry() is relative to the menu bar, so the point is mapped to the window
        // before it is used.
        const QPoint at = bar->mapTo(window, bar->actionGeometry(entry).center());
        describe(QStringLiteral("menu entry %1").arg(entry->objectName()));
        mClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    // Alt, up to three steps to the right, then Return. The window is looked up again for each
    // key, since the key before may have moved the focus.
    void menuByKeyboard(QWidget *window)
    {
        QWindow *w = windowWithFocus(window);
        const int rightSide = between(0, 3);
        describe(QStringLiteral("Alt, Right x%1, Enter").arg(rightSide));
        kClick(w, Qt::Key_Alt);
        for (int i = 0; i < rightSide; ++i)
            kClick(windowWithFocus(window), Qt::Key_Right);
        kClick(windowWithFocus(window), Qt::Key_Return);
    }

    void actOnBox(QMessageBox *box)
    {
        QWindow *w = box->windowHandle();
        // Out of ten, five clicks go to a button, three actions are keys, one click goes anywhere
        // in the box and one to the screen beneath it.
        const int die = between(0, 9);
        if (die < 5) {
            QAbstractButton *b = pick(box->buttons());
            // The texts of the box and the button are read before the click, which may close the
            // box and take both away.
            describe(QStringLiteral("box \"%1\": click %2").arg(box->text(), b->text()));
            mClick(w, Qt::LeftButton, {}, b->mapTo(box, b->rect().center()));
        } else if (die < 8) {
            // No letters: the buttons' shortcut letters click them through a
            // timer, which would make a replay depend on the clock.
            static const QList<Qt::Key> withKeys = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
                                                    Qt::Key_Space,  Qt::Key_Tab,    Qt::Key_Left,
                                                    Qt::Key_Right};
            const Qt::Key key = pick(withKeys);
            describe(QStringLiteral("box \"%1\": key %2").arg(box->text()).arg(int(key), 0, 16));
            kClick(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w, key);
        } else if (die < 9) {
            const QPoint at(between(0, box->width() - 1), between(0, box->height() - 1));
            describe(QStringLiteral("box \"%1\": click at %2,%3")
                         .arg(box->text())
                         .arg(at.x())
                         .arg(at.y()));
            mClick(w, Qt::LeftButton, {}, at);
        } else if (QWidget *outer = screen()) {
            // A click on the screen beneath: the box holds it off.
            const QPoint at = anyPoint(outer);
            describe(QStringLiteral("box \"%1\": click beneath at %2,%3")
                         .arg(box->text())
                         .arg(at.x())
                         .arg(at.y()));
            mClick(outer->windowHandle(), Qt::LeftButton, {}, at);
        }
    }

    // Chooses a sensible move by the screen's object name, with the screens grouped as in check();
    // a new exercise has to be entered in both. Screens without an exercise, such as the menu, get
    // a click on a control.
    void knowingPupil(QWidget *window)
    {
        const QString n = window->objectName();
        if (n == QLatin1String("Form1") || n == QLatin1String("Form3"))
            rightAnswer(window);
        else if (n == QLatin1String("Form2") || n == QLatin1String("Form4"))
            rightTile(window);
        else if (n == QLatin1String("Form5") || n == QLatin1String("Form6")
                 || n == QLatin1String("Form8"))
            rightPair(window);
        else if (n == QLatin1String("Form7"))
            associate(window);
        else
            clickControl(window);
    }

    void rightAnswer(QWidget *window)
    {
        // The same pattern as in checkQuestion(), so a question that does not match sends nothing
        // here and is reported by the check that follows the action.
        static const QRegularExpression question(QStringLiteral("^ (\\d+) \\+ ____ = (\\d+)$"));
        const auto m =
            question.match(window->findChild<QLabel *>(QStringLiteral("Label3"))->text());
        if (!m.hasMatch())
            return;
        // For " 3 + ____ = 10" the answer is 7. The variation below can also be 0, so about 87 %
        // of the typed answers are right: 80 % at once and a third of the remaining 20 %.
        const int answer = m.captured(2).toInt() - m.captured(1).toInt();
        // Mostly right, now and then one off.
        const int typed = likely(0.8) ? answer : answer + between(-1, 1);
        auto *text1 = window->findChild<QTextEdit *>(QStringLiteral("Text1"));
        click(window, centre(text1));
        describe(QStringLiteral("answer %1").arg(typed));
        typeString(QString::number(typed));
        kClick(windowWithFocus(window), Qt::Key_Return);
    }

    void rightTile(QWidget *window)
    {
        // Drag the tiles of a set that makes the target, one per action, and
        // confirm when the box holds it.
        const int target = window->objectName() == QLatin1String("Form2") ? 10 : 100;
        // The exercise's state is read from the widgets alone: a slot that is not hidden holds a
        // tile, and its text is the tile's value.
        int inSlots = 0, sum = 0;
        for (int i = 0; i < 4; ++i) {
            auto *slot = window->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
            if (!slot->isHidden()) {
                ++inSlots;
                sum += int(TestoInNumero(slot->text()));
            }
        }
        auto *slotLabel = window->findChild<QWidget *>(QStringLiteral("Picture1"));
        if (sum == target && inSlots > 0) {
            click(window, centre(window->findChild<QWidget *>(QStringLiteral("SSCommand1"))));
            return;
        }
        QList<QLabel *> row;
        for (int i = 0; i < 10; ++i) {
            auto *t = window->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            if (!t->isHidden())
                row.append(t);
        }
        // The smallest set of row tiles that completes the box.
        const int freeSlots = 4 - inSlots;
        // Bit i stands for row[i], and the first set that fits in counting order is taken. With
        // tiles 1, 9 and 10 in the row and 10 to make, mask 3 (1 and 9) comes before mask 4 (the
        // 10 alone). Ten tiles mean at most 1023 sets.
        for (unsigned mask = 1; mask < (1u << row.size()); ++mask) {
            // Sets that need more slots than are free are passed over: with three slots filled
            // only single tiles remain, and with four filled no set is left.
            if (std::popcount(mask) > freeSlots)
                continue;
            int s = sum;
            QLabel *firstOne = nullptr;
            for (int i = 0; i < row.size(); ++i) {
                if (mask & (1u << i)) {
                    s += int(TestoInNumero(row[i]->text()));
                    if (!firstOne)
                        firstOne = row[i];
                }
            }
            // Only the first tile of the set is dragged. The next such action reads the slots
            // again and works out the rest anew, so random actions in between do no harm.
            if (s == target) {
                const QPoint from = centre(firstOne);
                const QPoint a = slotLabel->mapTo(window, QPoint(slotLabel->width() - 4, 4));
                describe(QStringLiteral("drag %1 into the box").arg(firstOne->objectName()));
                mPress(window->windowHandle(), Qt::LeftButton, {}, from);
                mMove(window->windowHandle(), a);
                mRelease(window->windowHandle(), Qt::LeftButton, {}, a);
                return;
            }
        }
        // Reached when no set of tiles completes the sum, for instance when random drags have
        // filled the slots with the wrong ones.
        click(window, centre(window->findChild<QWidget *>(QStringLiteral("Command3D1"))));
    }

    void rightPair(QWidget *window)
    {
        const int target = window->objectName() == QLatin1String("Form5") ? 100 : 1000;
        // Label2 wears the colour of the pair now being made, so a box in that colour is the first
        // half of a pair and waits for its partner.
        const Colore indicator =
            backgroundColour(window->findChild<QWidget *>(QStringLiteral("Label2")));
        QList<QLabel *> slotLabels;
        QLabel *waiting = nullptr;
        for (int i = 0; i < 28; ++i) {
            auto *c = window->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            slotLabels.append(c);
            // White is excluded because it is the background of every box not yet chosen. At most
            // one box can match, a rule that checkGrid() enforces.
            if (backgroundColour(c) == indicator && backgroundColour(c) != Bianco)
                waiting = c;
        }
        QLabel *firstOne = waiting;
        // With no box waiting, a first one is clicked at random, so one action can make a whole
        // pair. The box may already belong to a pair.
        if (!firstOne) {
            firstOne = pick(slotLabels);
            click(window, centre(firstOne));
        }
        // With 37 in the first box and a target of 100, the partners are the boxes showing 63. A
        // value of half the target also finds the first box itself.
        const int value = int(TestoInNumero(firstOne->text()));
        QList<QLabel *> partners;
        for (QLabel *c : slotLabels) {
            if (int(TestoInNumero(c->text())) + value == target)
                partners.append(c);
        }
        // One time in ten, and whenever no partner exists, any box is clicked, so that wrong pairs
        // occur as well.
        if (!partners.isEmpty() && likely(0.9))
            click(window, centre(pick(partners)));
        else
            click(window, centre(pick(slotLabels)));
    }

    void associate(QWidget *window)
    {
        auto *text1 = window->findChild<QTextEdit *>(QStringLiteral("Text1"));
        // The answer box stays hidden until three sums are made, as checkAssociative() requires.
        // Until then the action clicks one control and one of the six number boxes to move the
        // sums forward.
        if (!text1->isVisible()) {
            clickControl(window);
            const int i = between(0, 5);
            click(window,
                  centre(window->findChild<QWidget *>(QStringLiteral("Label3(%1)").arg(i))));
            return;
        }
        const NumeroLocale format;
        std::int64_t total = 0;
        for (int i = 0; i < 6; ++i) {
            const auto v = format.leggi(
                window->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i))->text());
            // The value read is a scaled integer, and dividing by Unita gives whole units. A label
            // that cannot be read is left out of the total; the check after the action reports it.
            if (v)
                total += v->decimillesimi / Decimale::Unita;
        }
        QString answer;
        // Four ways of answering, equally likely: bare digits, the locale's own format, digits
        // with two decimal zeros, and a total up to 1000 off. With a total of 12000 and a decimal
        // comma the third is "12000,00".
        switch (between(0, 3)) {
        case 0:
            answer = QString::number(total);
            break;
        case 1:
            answer = format.formatta(total);
            break;
        case 2:
            answer = QString::number(total) + format.locale().decimalPoint() + QStringLiteral("00");
            break;
        default:
            answer = QString::number(total + between(-1000, 1000));
            break;
        }
        click(window, centre(text1));
        describe(QStringLiteral("total %1").arg(answer));
        typeString(answer);
        kClick(windowWithFocus(window), Qt::Key_Return);
    }

    // Long use without the wait: the counters brought near their ends, as
    // thousands of answers would bring them, label included.
    void longUse(QWidget *window)
    {
        auto *esercizio = qobject_cast<FormEsercizio *>(window);
        if (!esercizio)
            return;
        Modulo1 &modulo = m_session->modulo;
        const int towards = likely(0.5) ? 1 : -1;
        // The values lie within a few points of the ends of a 16-bit integer, 32767 and -32768, so
        // the next answers reach the limit.
        const int value = towards > 0 ? between(32760, 32767) : between(-32768, -32761);
        // The labels still show the old values until the next answer
        // rewrites them.
        if (auto *rightLabel = window->findChild<QLabel *>(QStringLiteral("EtichettaEsatti")))
            m_oldTexts[0] = rightLabel->text();
        if (auto *wrongLabel = window->findChild<QLabel *>(QStringLiteral("EtichettaErrati")))
            m_oldTexts[1] = wrongLabel->text();
        // The counter is set by resetting it and adding the value once, so it goes through the
        // counter's own functions and lands on the value whatever it held before.
        modulo.ContaEsatti.azzera();
        (void)modulo.ContaEsatti.aggiungi(value);
        m_skipped[0] = true;
        // Where this label is missing the counter must stay 0, because checkShown() demands 0 of a
        // counter that no label shows.
        if (window->findChild<QLabel *>(QStringLiteral("EtichettaErrati"))) {
            modulo.ContaErrati.azzera();
            (void)modulo.ContaErrati.aggiungi(between(32760, 32767));
            m_skipped[1] = true;
        }
        describe(QStringLiteral("long use: counters at %1, %2")
                     .arg(modulo.ContaEsatti.valore())
                     .arg(modulo.ContaErrati.valore()));
        // Records the new values as already seen; otherwise checkCounters() would take the jump
        // made here for a wrap-around.
        m_lastCounts = {modulo.ContaEsatti.valore(), modulo.ContaErrati.valore()};
    }

    [[noreturn]] void fail(const QString &why)
    {
        // The replay line stops at the failing action and traces the twenty before it: a failure
        // at action 5000 is traced from 4980, one at action 7 from 1.
        std::fprintf(stderr,
                     "monkey: FAILED at action %ld of seed %llu: %s\n"
                     "monkey: the action was: %s\n"
                     "monkey: replay with NUMBRILLO_MONKEY_SEED=%llu NUMBRILLO_MONKEY_ACTIONS=%ld "
                     "NUMBRILLO_MONKEY_TRACE=%ld\n",
                     m_actions, static_cast<unsigned long long>(m_seed), qPrintable(why),
                     qPrintable(m_description), static_cast<unsigned long long>(m_seed), m_actions,
                     std::max(1L, m_actions - 20));
        // Flushed by hand, because _Exit() runs no destructors or exit handlers and need not write
        // out buffered output.
        std::fflush(stderr);
        // Straight out: the screens still open are no leak.
        std::_Exit(1);
    }

    // The message is built on each call, whether it is needed or not, so its arguments have to be
    // usable when the condition holds and when it fails.
    void verify(bool condition, const QString &why)
    {
        if (!condition)
            fail(why);
    }

    // Runs after each action and once more in finish(). The message boxes come first, as their
    // rules hold even when the program is over; then the one open screen, the mouse, the counters,
    // and last the rules of the exercise on view.
    void check(long)
    {
        // Message boxes: one on view at most, and none kept once closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletions have just been carried out, so a closed box should be gone. One that
        // is hidden but still exists raises boxesBefore and not visibleBoxes, and the comparison
        // below finds it.
        int visibleBoxes = 0, boxesBefore = 0;
        int screenNames = 0;
        QWidget *visible = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox *>(w)) {
                ++boxesBefore;
                visibleBoxes += w->isVisible() ? 1 : 0;
            } else if (w->isVisible() && !w->inherits("QMenu") && !w->inherits("QTipLabel")) {
                ++screenNames;
                visible = w;
            }
        }
        verify(visibleBoxes <= 1, QStringLiteral("%1 message boxes on view").arg(visibleBoxes));
        verify(boxesBefore == visibleBoxes, QStringLiteral("a message box left behind"));
        // After the Yes no screen has to be on view, so the remaining rules do not apply until the
        // next step has restarted the program.
        if (m_over)
            return;
        // From here on visible is not null, since verify() does not return otherwise.
        verify(screenNames == 1, QStringLiteral("%1 screens on view").arg(screenNames));
        verify(visible == screen(),
               QStringLiteral("the screen on view (%1) is not the open one (%2)")
                   .arg(name(visible), name(screen())));

        // No drag left under way: each step lets the button up again.
        for (QWidget *s : visible->findChildren<QWidget *>(QStringLiteral("SagomaTrascinamento")))
            verify(!s->isVisible(), QStringLiteral("a drag outline is left on view"));
        verify(QWidget::mouseGrabber() == nullptr,
               QStringLiteral("%1 holds the mouse").arg(name(QWidget::mouseGrabber())));

        checkCounters(visible);
        const QString n = visible->objectName();
        if (n == QLatin1String("Form1") || n == QLatin1String("Form3"))
            checkQuestion(visible, n == QLatin1String("Form1") ? 10 : 100);
        else if (n == QLatin1String("Form2") || n == QLatin1String("Form4"))
            checkTiles(visible, n == QLatin1String("Form2") ? 1 : 10);
        else if (n == QLatin1String("Form5") || n == QLatin1String("Form6")
                 || n == QLatin1String("Form8"))
            checkGrid(visible, n);
        else if (n == QLatin1String("Form7"))
            checkAssociative(visible);
    }

    void checkCounters(QWidget *visible)
    {
        const Modulo1 &modulo = m_session->modulo;
        const std::array<int, 2> now = {modulo.ContaEsatti.valore(), modulo.ContaErrati.valore()};
        // A counter that has moved since longUse() set it has had an answer, and the answer
        // rewrites the label. From then on the old text is no longer excused.
        for (int i = 0; i < 2; ++i) {
            if (m_skipped[i] && now[i] != m_lastCounts[i])
                m_skipped[i] = false;
            // Between two looks a counter moves by a few points at most, or
            // goes back to 0 and on a few; a wrap-around jumps by 65,535.
            const int jump = std::abs(now[i] - m_lastCounts[i]);
            // Going from 500 to 0 is a jump of 500 but passes, because the new value is near 0.
            // Going from 32767 to -32768 is a jump of 65535 to a value far from 0, and fails.
            verify(jump <= 40 || std::abs(now[i]) <= 40,
                   QStringLiteral("counter %1 jumped from %2 to %3")
                       .arg(i)
                       .arg(m_lastCounts[i])
                       .arg(now[i]));
        }
        m_lastCounts = now;

        if (visible->objectName() == QLatin1String("FormMenu")) {
            verify(now[0] == 0 && now[1] == 0, QStringLiteral("counters not 0 on the menu"));
            return;
        }
        // Only exercise screens show the counters, so the title screen is done here.
        if (!qobject_cast<FormEsercizio *>(visible))
            return;
        // Ties a counter to its label: without a label the counter must be 0, and with one the
        // text must be the counter's value, unless longUse() has just changed the counter and the
        // label still shows what it showed before.
        auto checkShown = [&](const char *label, int i) {
            const int value = now[i];
            auto *shownIn = visible->findChild<QLabel *>(QLatin1String(label));
            if (!shownIn) {
                verify(value == 0, QStringLiteral("%1 is %2 where no label shows it")
                                       .arg(QLatin1String(label))
                                       .arg(value));
                return;
            }
            const QString text = shownIn->text();
            const bool old = m_skipped[i] && text == m_oldTexts[i];
            verify(text == NumeroInTesto(value) || (text == QLatin1String("0") && value == 0)
                       || old,
                   QStringLiteral("%1 shows \"%2\" for %3")
                       .arg(QLatin1String(label), text)
                       .arg(value));
            // A counter near its end has more digits than usual, so the width of the text in the
            // label's own font is compared with the room inside the label.
            const QFontMetrics metrics(shownIn->font());
            verify(metrics.horizontalAdvance(text) <= shownIn->contentsRect().width(),
                   QStringLiteral("%1 clips \"%2\"").arg(QLatin1String(label), text));
        };
        checkShown("EtichettaEsatti", 0);
        checkShown("EtichettaErrati", 1);
    }

    // The first number must be a multiple of a tenth of the target and no larger than it. For a
    // target of 100, 30 and 100 pass and 35 fails; for 10 each whole number from 0 to 10 passes.
    void checkQuestion(QWidget *form, int target)
    {
        static const QRegularExpression question(QStringLiteral("^ (\\d+) \\+ ____ = (\\d+)$"));
        const QString text = form->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        const auto m = question.match(text);
        verify(m.hasMatch() && m.captured(2).toInt() == target && m.captured(1).toInt() <= target
                   && m.captured(1).toInt() % (target / 10) == 0,
               QStringLiteral("question \"%1\"").arg(text));
    }

    // A tile is either in the row or in a slot. Slots fill from the front without gaps, and a tile
    // that has been taken is hidden in the row, not removed, so the hidden tiles and the filled
    // slots must show the same numbers.
    void checkTiles(QWidget *form, int step)
    {
        QStringList inSlot, takenFromRow;
        int filledSlots = 0;
        bool gap = false;
        for (int i = 0; i < 4; ++i) {
            auto *slot = form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
            if (slot->isHidden()) {
                gap = true;
                continue;
            }
            verify(!gap, QStringLiteral("slot %1 filled after a free one").arg(i));
            ++filledSlots;
            inSlot << slot->text();
        }
        for (int i = 0; i < 10; ++i) {
            auto *t = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const QString text = t->text();
            bool valid = false;
            // The ten allowed texts are 0 to 9 times the step: 0 to 9 on Form2 and 0 to 90 in tens
            // on Form4.
            for (int d = 0; d < 10; ++d)
                valid = valid || text == NumeroInTesto(d * step);
            verify(valid, QStringLiteral("tile %1 shows \"%2\"").arg(i).arg(text));
            if (t->isHidden())
                takenFromRow << text;
        }
        // Slots are in the order of the drops and hidden tiles in the order of the row. Slots 7, 3
        // and hidden tiles 3, 7 agree only once both are sorted, and sorting keeps duplicates, so
        // two equal tiles need two equal slots.
        inSlot.sort();
        takenFromRow.sort();
        verify(filledSlots <= 4 && inSlot == takenFromRow,
               QStringLiteral("slots [%1] but tiles taken [%2]")
                   .arg(inSlot.join(u'|'), takenFromRow.join(u'|')));
    }

    void checkGrid(QWidget *form, const QString &n)
    {
        const int target = n == QLatin1String("Form5") ? 100 : 1000;
        // The palette index of Label2 less one is the number of pairs found: 1 at the start and 15
        // when all 28 boxes are paired.
        const std::optional<int> pair =
            paletteIndex(backgroundColour(form->findChild<QWidget *>(QStringLiteral("Label2"))));
        verify(pair && *pair >= 1 && *pair <= 15, QStringLiteral("pair colour is not 1 to 15"));
        verify(*pair - 1 <= 14, QStringLiteral("more than 14 pairs found"));
        int waiting = 0;
        std::map<int, int> values;
        for (int i = 0; i < 28; ++i) {
            auto *c = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const QString text = c->text();
            const int v = int(TestoInNumero(text));
            bool valid = text == NumeroInTesto(v) && v > 0 && v < target;
            // Form6 allows only numbers ending in 1 or 9, such as 391 and 609, and Form8 only
            // whole tens.
            if (n == QLatin1String("Form6"))
                valid = valid && (v % 10 == 1 || v % 10 == 9);
            if (n == QLatin1String("Form8"))
                valid = valid && v % 10 == 0;
            verify(valid, QStringLiteral("box %1 holds \"%2\"").arg(i).arg(text));
            ++values[v];
            const Colore background = backgroundColour(c);
            if (background == Bianco) {
                verify(textColour(c) == Nero, QStringLiteral("white box %1 not in black").arg(i));
                continue;
            }
            // A coloured box wears the colour of a finished pair or of the one being made. The
            // latter marks a box that waits for its partner, and only one may do so.
            const std::optional<int> colour = paletteIndex(background);
            verify(colour && *colour >= 1 && *colour <= *pair,
                   QStringLiteral("box %1 in a colour no pair has had").arg(i));
            waiting += *colour == *pair ? 1 : 0;
        }
        verify(waiting <= 1, QStringLiteral("%1 boxes wait for a partner").arg(waiting));
        // A number that occurs twice needs its partner twice: two boxes with 37 call for two with
        // 63. Half the target is its own partner and passes this comparison trivially, but as the
        // other numbers pair off and 28 is even, its count must be even too.
        for (const auto &[v, count] : values) {
            const auto partner = values.find(target - v);
            verify(partner != values.end() && partner->second == count,
                   QStringLiteral("the board's numbers do not make pairs (%1)").arg(v));
        }
    }

    void checkAssociative(QWidget *form)
    {
        const NumeroLocale format;
        for (int i = 0; i < 6; ++i) {
            auto *c = form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
            const auto v = format.leggi(c->text());
            // Each number is a whole hundred from 0 to 9000, and its text must be exactly what
            // formatting the value gives, not merely something that can be read.
            verify(v && v->decimillesimi % (100 * Decimale::Unita) == 0 && v->decimillesimi >= 0
                       && v->decimillesimi <= 9000 * Decimale::Unita
                       && format.formatta(v->decimillesimi / Decimale::Unita) == c->text(),
                   QStringLiteral("number box %1 holds \"%2\"").arg(i).arg(c->text()));
            const Colore background = backgroundColour(c);
            if (background != Bianco) {
                const std::optional<int> colour = paletteIndex(background);
                // The three pairs have the palette colours 8, 9 and 10, and result box k below
                // must wear colour 8 + k.
                verify(colour && *colour >= 8 && *colour <= 10,
                       QStringLiteral("number box %1 outside the pair colours").arg(i));
            }
        }
        int sums = 0;
        bool emptyBox = false;
        for (int k = 0; k < 3; ++k) {
            auto *r = form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(k));
            if (r->text().isEmpty()) {
                emptyBox = true;
                continue;
            }
            verify(!emptyBox, QStringLiteral("result box %1 filled after an empty one").arg(k));
            verify(format.leggi(r->text()).has_value(),
                   QStringLiteral("result box %1 holds \"%2\"").arg(k).arg(r->text()));
            ++sums;
            verify(backgroundColour(r) == ColorePalette(8 + k),
                   QStringLiteral("result box %1 not in its pair's colour").arg(k));
        }
        verify(sums <= 3, QStringLiteral("more than three sums"));
        auto *text1 = form->findChild<QTextEdit *>(QStringLiteral("Text1"));
        // Holds in both directions: the answer box may not appear before the third sum, and may
        // not stay hidden after it.
        verify(text1->isHidden() == (sums < 3),
               QStringLiteral("answer box %1 with %2 sums made")
                   .arg(text1->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                   .arg(sums));
    }

    // Runs after the event loop has ended. It prints how often each place was visited and, for a
    // long enough run, fails if a place was not reached at all.
    void summary()
    {
        std::fprintf(stderr, "monkey: seed %llu, %ld actions in %.1f s, %ld cues\n",
                     static_cast<unsigned long long>(m_seed), m_actions, m_clock.elapsed() / 1000.0,
                     static_cast<long>(m_player.cues.size()));
        for (const auto &[who, count] : m_visits)
            std::fprintf(stderr, "monkey:   %7ld  %s\n", count, qPrintable(who));
        // These must be spelled exactly as act() and restart() record them: object names, the exit
        // mark, and box texts with their prefix. Changing a question's wording in the program
        // means changing it here.
        const QStringList expected = {QStringLiteral("FormAvvio"),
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
        if (m_actions < m_limit)
            return;
        // Runs of fewer than 10000 actions are not held to this, since chance alone can keep them
        // from a screen.
        for (const QString &place : expected) {
            if (!m_visits.count(place) && m_limit >= 10000)
                fail(QStringLiteral("never reached: %1").arg(place));
        }
    }

    const std::uint64_t m_seed;
    const long m_limit;
    const long m_traceFrom;
    // The source of the monkey's own choices. One draw more or less shifts all that follow, so
    // recorded seeds replay only while the draws stay the same.
    std::mt19937_64 m_dice;
    // Declared before m_session, as m_player is, so that the session, which is built with both, is
    // destroyed first.
    ClockSeededRandom m_random;
    // Cues are recorded, not played: the monkey is about the screens.
    RecordingPlayer m_player;
    // One run of the program, from the title screen to Yes on the exit question.
    std::unique_ptr<Session> m_session;
    bool m_over = false;
    long m_actions = 0;
    bool m_pending = false;
    // Index 0 is ContaEsatti and 1 is ContaErrati, here and in the two arrays below.
    std::array<int, 2> m_lastCounts{};
    // Counters moved by longUse whose labels still show the values before.
    std::array<bool, 2> m_skipped{};
    // Meaningful only where m_skipped is true for the same index.
    std::array<QString, 2> m_oldTexts;
    QString m_description;
    std::map<QString, long> m_visits;
    QElapsedTimer m_clock;
};

// A variable that is unset, empty or not entirely a number, such as "12abc", gives the fallback.
long numberFrom(const char *variable, long fallback)
{
    const QByteArray value = qgetenv(variable);
    bool ok = false;
    const long n = value.toLong(&ok);
    return ok ? n : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    preparaApplicazione(app);
    // The offscreen platform declines grabs, raising and size hints, and says
    // so each time.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // The handler has to be a lambda without captures to convert to a function pointer,
            // which is why previous is static. Messages other than these two kinds go on to the
            // handler that was there before.
            if (!message.startsWith(QLatin1String("This plugin does not support"))
                && !message.contains(QLatin1String("OpenType support missing")))
                previous(type, context, message);
        });

    const auto seed = static_cast<std::uint64_t>(numberFrom("NUMBRILLO_MONKEY_SEED", 20240611));
    const long actions = numberFrom("NUMBRILLO_MONKEY_ACTIONS", 100000);
    // Without the variable, tracing would start one past the last action, so nothing is traced.
    const long traceFrom = numberFrom("NUMBRILLO_MONKEY_TRACE", actions + 1);
    // Created after the QApplication and so destroyed before it, together with the screens of the
    // last session.
    Monkey monkey(seed, actions, traceFrom);
    return monkey.run();
}
