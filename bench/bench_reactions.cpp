// How fast the real screens answer the pupil, in process, on a real X
// server: from the moment an event is delivered to the moment the window has
// been repainted. Each kind of action is timed many times, in rounds that
// alternate with the bare reference, a full-screen line edit whose Enter
// flips its colour, so that a busy machine weighs on both alike.
//
//   bench_reactions ROUNDS OUTPUT
// writes one line per sample to OUTPUT: the kind of action and milliseconds.

#include "bare_line_edit.h"
#include "clock.h"
#include "core/random_source.h"
#include "exercises/sessione.h"
#include "feedback/pulse_cue_player.h"
#include "shell/applicazione.h"
#include "shell/form_esercizio.h"
#include "shell/navigatore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// Notes when a window's contents were last painted and flushed to the
// screen: after a Paint event, and after the update request that paints and
// flushes a window's dirty parts.
class WatchingApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool result = QApplication::notify(receiver, event);
        if (type == QEvent::Paint || type == QEvent::UpdateRequest) {
            painted = true;
            paintedAt = Clock::now();
            if (receiver->isWidgetType())
                paintedWindows.push_back(static_cast<QWidget *>(receiver)->window());
        }
        return result;
    }

    bool painted = false;
    Clock::time_point paintedAt;
    std::vector<QWidget *> paintedWindows;
};

WatchingApplication *watcher()
{
    return static_cast<WatchingApplication *>(qApp);
}

void resetWatch()
{
    watcher()->painted = false;
    watcher()->paintedWindows.clear();
}

bool windowPainted(QWidget *window)
{
    for (QWidget *w : watcher()->paintedWindows) {
        if (w == window)
            return true;
    }
    return false;
}

// Runs the event loop until `done`, for at most two seconds; the time from
// `from` to the last paint, or -1.
double waitForPaint(Clock::time_point from, const std::function<bool()> &done)
{
    const Clock::time_point deadline = from + std::chrono::seconds(2);
    while (!done()) {
        if (Clock::now() > deadline)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return msBetween(from, watcher()->paintedAt);
}

// Lets everything pending happen, untimed.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        resetWatch();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

class Samples
{
public:
    void add(const char *kind, double ms)
    {
        if (ms < 0)
            ++m_missed[kind];
        else
            m_values[kind].push_back(ms);
    }

    bool write(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        for (const auto &[kind, values] : m_values) {
            for (const double v : values)
                file.write(QStringLiteral("%1\t%2\n")
                               .arg(QString::fromStdString(kind))
                               .arg(v, 0, 'f', 4)
                               .toUtf8());
        }
        for (const auto &[kind, missed] : m_missed)
            std::fprintf(stderr, "bench_reactions: %s: %d without a repaint\n", kind.c_str(),
                         missed);
        return true;
    }

private:
    std::map<std::string, std::vector<double>> m_values;
    std::map<std::string, int> m_missed;
};

// One timed action: delivered, then the loop runs until a repaint.
double timed(const std::function<void()> &action)
{
    settle();
    resetWatch();
    const Clock::time_point from = Clock::now();
    action();
    return waitForPaint(from, [] { return watcher()->painted; });
}

template <typename T> T *child(QWidget *in, const QString &name)
{
    T *found = in->findChild<T *>(name);
    if (!found)
        qFatal("no %s in %s", qPrintable(name), qPrintable(in->objectName()));
    return found;
}

QLabel *label(QWidget *in, const QString &name)
{
    return child<QLabel>(in, name);
}

void waitActive(QWidget *window)
{
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
}

int numberIn(const QString &caption)
{
    return caption.trimmed().toInt();
}

void typeText(QWidget *box, const QString &text)
{
    QTest::keyClicks(box, text);
}

class Bench
{
public:
    Bench(Navigatore &navigatore, Samples &samples)
        : m_navigatore(navigatore)
        , m_samples(samples)
    {}

    void round(int perKind);

private:
    QWidget *open(const char *button);
    void back(QWidget *screen, bool withButton);
    void bare(int count);

    void drill(QWidget *screen, int target, int count);
    void drillByPad(QWidget *screen, int target, int count);
    void tiles(QWidget *screen, int count);
    void grid(QWidget *screen, int target, int boards);
    void associative(QWidget *screen, int boards);

    Navigatore &m_navigatore;
    Samples &m_samples;
    BareLineEdit m_bare;
};

// From the click on the menu's button to the exercise painted.
QWidget *Bench::open(const char *button)
{
    QWidget *menu = m_navigatore.schermataAperta();
    auto *pulsante = child<QAbstractButton>(menu, QString::fromLatin1(button));
    settle();
    resetWatch();
    const Clock::time_point from = Clock::now();
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QWidget *screen = m_navigatore.schermataAperta();
    m_samples.add("menu to exercise",
                  waitForPaint(from, [screen] { return windowPainted(screen); }));
    waitActive(screen);
    settle();
    return screen;
}

// From Yes to "Vuoi tornare al menù?" to the menu painted.
void Bench::back(QWidget *screen, bool withButton)
{
    if (withButton)
        QTest::mouseClick(child<QAbstractButton>(screen, QStringLiteral("BottoneEsci")),
                          Qt::LeftButton);
    else
        child<QAction>(screen, QStringLiteral("mnuEsci"))->trigger();
    // The question is open, its answer not waited for.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        qFatal("no question to go back to the menu");
    QAbstractButton *yes = box->button(QMessageBox::Yes);
    settle();
    resetWatch();
    const Clock::time_point from = Clock::now();
    yes->click();
    QWidget *menu = m_navigatore.schermataAperta();
    m_samples.add("exercise to menu", waitForPaint(from, [menu] { return windowPainted(menu); }));
    waitActive(menu);
    settle();
}

void Bench::bare(int count)
{
    m_bare.setGeometry(m_bare.screen()->geometry());
    m_bare.showFullScreen();
    m_bare.raise();
    m_bare.activateWindow();
    waitActive(&m_bare);
    settle();
    for (int i = 0; i < count; ++i)
        m_samples.add("bare line edit Enter",
                      timed([this] { QTest::keyClick(&m_bare, Qt::Key_Return); }));
    m_bare.hide();
    settle();
}

void Bench::drill(QWidget *screen, int target, int count)
{
    QWidget *box = child<QTextEdit>(screen, QStringLiteral("Text1"));
    for (int i = 0; i < count; ++i) {
        const bool right = i % 2 == 0;
        // "n + ____ = target"
        const int shown =
            numberIn(label(screen, QStringLiteral("Label3"))->text().section(u'+', 0, 0));
        typeText(box, QString::number(right ? target - shown : target - shown + 1));
        m_samples.add(right ? "drill Enter, right" : "drill Enter, wrong",
                      timed([box] { QTest::keyClick(box, Qt::Key_Return); }));
    }
}

// The same answers written on the number pad, which a finger on the box
// brings up: timed from the click on "Invio" to the outcome painted.
void Bench::drillByPad(QWidget *screen, int target, int count)
{
    static QPointingDevice *const finger =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWindow *window = screen->windowHandle();
    QWidget *box = child<QTextEdit>(screen, QStringLiteral("Text1"));
    const QPoint onBox = box->mapTo(screen, box->rect().center());
    QTest::touchEvent(window, finger).press(0, onBox, window);
    QTest::touchEvent(window, finger).release(0, onBox, window);
    settle();
    const auto key = [&](const QString &name) {
        auto *button = child<QAbstractButton>(screen, name);
        return button->mapTo(screen, button->rect().center());
    };
    for (int i = 0; i < count; ++i) {
        const bool right = i % 2 == 0;
        const int shown =
            numberIn(label(screen, QStringLiteral("Label3"))->text().section(u'+', 0, 0));
        for (QChar digit : QString::number(right ? target - shown : target - shown + 1))
            QTest::mouseClick(window, Qt::LeftButton, {}, key(QStringLiteral("Tasto") + digit));
        const QPoint invio = key(QStringLiteral("TastoInvio"));
        m_samples.add(right ? "drill pad Invio, right" : "drill pad Invio, wrong",
                      timed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, invio); }));
    }
}

// Presses on a tile, moves the pointer over the box and lets go there, as
// the window receives it from the platform; timed from the release.
void Bench::tiles(QWidget *screen, int count)
{
    QWindow *window = screen->windowHandle();
    QWidget *box = child<QWidget>(screen, QStringLiteral("Picture1"));
    const auto inWindow = [screen](QWidget *w, QPoint at) {
        return w->mapTo(screen, at);
    };
    const auto drop = [&] {
        QLabel *tile = nullptr;
        for (int i = 0; i < 10 && !tile; ++i) {
            QLabel *t = label(screen, QStringLiteral("Label3(%1)").arg(i));
            if (t->isVisible())
                tile = t;
        }
        if (!tile)
            qFatal("no tile left to drag");
        const QPoint from = inWindow(tile, tile->rect().center());
        const QPoint to = inWindow(box, {box->width() - 20, box->height() / 2});
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        m_samples.add("tile drop",
                      timed([&] { QTest::mouseRelease(window, Qt::LeftButton, {}, to); }));
    };
    const auto click = [&](const char *name, const char *kind) {
        auto *button = child<QAbstractButton>(screen, QString::fromLatin1(name));
        const QPoint at = inWindow(button, button->rect().center());
        m_samples.add(kind, timed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, at); }));
    };
    for (int i = 0; i < count; ++i) {
        drop();
        drop();
        click("SSCommand1", "\"Conferma\"");
        click("Command3D1", "\"Ricomincia\"");
    }
}

// Boards cleared pair by pair: one wrong pair first, then the fourteen right
// ones, the last of which deals the next board.
void Bench::grid(QWidget *screen, int target, int boards)
{
    QWindow *window = screen->windowHandle();
    const auto click = [&](int index, const char *kind) {
        QLabel *box = label(screen, QStringLiteral("Label3(%1)").arg(index));
        const QPoint at = box->mapTo(screen, box->rect().center());
        m_samples.add(kind, timed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, at); }));
    };
    for (int b = 0; b < boards; ++b) {
        std::vector<int> values(28);
        for (int i = 0; i < 28; ++i)
            values[i] = numberIn(label(screen, QStringLiteral("Label3(%1)").arg(i))->text());
        std::vector<bool> used(28, false);
        int wrong = 1;
        while (values[0] + values[wrong] == target)
            ++wrong;
        click(0, "grid click");
        click(wrong, "grid click");
        for (int pair = 0; pair < 14; ++pair) {
            int first = 0;
            while (used[first])
                ++first;
            int second = first + 1;
            while (used[second] || values[first] + values[second] != target)
                ++second;
            used[first] = used[second] = true;
            click(first, "grid click");
            click(second, pair == 13 ? "grid 14th pair, new board" : "grid click");
        }
    }
}

void Bench::associative(QWidget *screen, int boards)
{
    QWindow *window = screen->windowHandle();
    QWidget *box = child<QTextEdit>(screen, QStringLiteral("Text1"));
    const QLocale locale;
    for (int b = 0; b < boards; ++b) {
        for (int i = 0; i < 6; ++i) {
            QLabel *number = label(screen, QStringLiteral("Label3(%1)").arg(i));
            const QPoint at = number->mapTo(screen, number->rect().center());
            m_samples.add("associative click",
                          timed([&] { QTest::mouseClick(window, Qt::LeftButton, {}, at); }));
        }
        qlonglong total = 0;
        for (int k = 0; k < 3; ++k)
            total += locale.toLongLong(label(screen, QStringLiteral("Label4(%1)").arg(k))->text());
        typeText(box, QString::number(total));
        m_samples.add("associative total Enter",
                      timed([box] { QTest::keyClick(box, Qt::Key_Return); }));
    }
}

void Bench::round(int perKind)
{
    const int bareCount = perKind / 4;
    bare(bareCount);
    drill(open("Command2"), 10, perKind); // Form1
    back(m_navigatore.schermataAperta(), true);
    bare(bareCount);
    drillByPad(open("Command2"), 10, perKind); // Form1
    back(m_navigatore.schermataAperta(), true);
    bare(bareCount);
    drill(open("Command5"), 100, perKind); // Form3
    back(m_navigatore.schermataAperta(), true);
    bare(bareCount);
    tiles(open("Command3"), perKind / 2); // Form2
    back(m_navigatore.schermataAperta(), false);
    bare(bareCount);
    tiles(open("Command4"), perKind / 2); // Form4
    back(m_navigatore.schermataAperta(), false);
    bare(bareCount);
    grid(open("Command6"), 100, perKind / 3); // Form5
    back(m_navigatore.schermataAperta(), false);
    bare(bareCount);
    grid(open("Command7"), 1000, perKind / 3); // Form6
    back(m_navigatore.schermataAperta(), false);
    bare(bareCount);
    grid(open("Command9"), 1000, perKind / 3 + 1); // Form8
    back(m_navigatore.schermataAperta(), false);
    bare(bareCount);
    associative(open("Command8"), perKind); // Form7
    back(m_navigatore.schermataAperta(), false);
}

} // namespace

int main(int argc, char *argv[])
{
    WatchingApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_reactions ROUNDS OUTPUT\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    preparaApplicazione(app);

    ClockSeededRandom random(20240601);
    PulseCuePlayer player(QStringLiteral(NUMBRILLO_CUE_DIR));
    Sessione sessione(random, player, Autore{});
    Navigatore &navigatore = sessione.navigatore;
    navigatore.avvia();
    QWidget *title = navigatore.schermataAperta();
    waitActive(title);
    QTest::mouseClick(child<QAbstractButton>(title, QStringLiteral("BottoneAvvio")),
                      Qt::LeftButton);
    waitActive(navigatore.schermataAperta());

    Samples samples;
    Bench bench(navigatore, samples);
    // 1,000 of each kind over the rounds, at the least.
    const int perKind = (1000 + rounds - 1) / rounds;
    for (int r = 0; r < rounds; ++r)
        bench.round(perKind);
    return samples.write(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
