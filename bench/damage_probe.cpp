// Watches an X display from outside, the way a pupil sees it: every change
// drawn on the screen arrives as an X Damage event on the root window.
//
//   damage_probe startup QUIET_MS -- PROGRAM ARGS...
//       Starts PROGRAM and prints the milliseconds from its start to the last
//       change before the screen stayed still for QUIET_MS, once the changes
//       have covered the whole screen.
//   damage_probe keys COUNT QUIET_MS DISPLAY...
//       Presses and releases Return COUNT times on each display in turn (real
//       X input through XTest) and prints, one line per press, the display's
//       index and the milliseconds from the press to the last change before
//       the screen stayed still for QUIET_MS.

#include "clock.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Watched
{
    Display *display = nullptr;
    Window root = 0;
    int damageEvent = 0;
    Damage damage = 0;
    int width = 0;
    int height = 0;
};

bool open(const char *name, Watched &w)
{
    w.display = XOpenDisplay(name);
    if (!w.display) {
        std::fprintf(stderr, "damage_probe: cannot open display %s\n", name ? name : "");
        return false;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(w.display, &w.damageEvent, &damageError)) {
        std::fprintf(stderr, "damage_probe: no DAMAGE extension\n");
        return false;
    }
    w.root = DefaultRootWindow(w.display);
    w.width = DisplayWidth(w.display, DefaultScreen(w.display));
    w.height = DisplayHeight(w.display, DefaultScreen(w.display));
    w.damage = XDamageCreate(w.display, w.root, XDamageReportRawRectangles);
    XSync(w.display, False);
    return true;
}

// Takes in the pending events; returns whether any was a change, and the
// bounding box of the changes grows by them.
struct Box
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(const XRectangle &r)
    {
        x0 = std::min(x0, int(r.x));
        y0 = std::min(y0, int(r.y));
        x1 = std::max(x1, r.x + int(r.width));
        y1 = std::max(y1, r.y + int(r.height));
    }
    bool covers(int w, int h) const { return x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= h; }
};

bool drain(Watched &w, Box *box)
{
    bool changed = false;
    while (XPending(w.display)) {
        XEvent event;
        XNextEvent(w.display, &event);
        if (event.type == w.damageEvent + XDamageNotify) {
            const auto *notify = reinterpret_cast<XDamageNotifyEvent *>(&event);
            changed = true;
            if (box)
                box->add(notify->area);
        }
    }
    return changed;
}

// Waits up to `ms` for events on the display's connection.
void waitFor(Watched &w, double ms)
{
    if (XPending(w.display))
        return;
    pollfd fd{ConnectionNumber(w.display), POLLIN, 0};
    poll(&fd, 1, std::max(0, int(ms + 0.999)));
}

// The time of the last change before `quietMs` of stillness, from `from`;
// negative when nothing changed within `timeoutMs`.
double lastChange(Watched &w, Clock::time_point from, double quietMs, double timeoutMs,
                  bool wholeScreen)
{
    Box box;
    Clock::time_point last{};
    bool seen = false;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (drain(w, &box)) {
            last = Clock::now();
            seen = true;
        }
        const bool ready = seen && (!wholeScreen || box.covers(w.width, w.height));
        if (ready && msBetween(last, now) >= quietMs)
            return msBetween(from, last);
        if (msBetween(from, now) > timeoutMs)
            return -1;
        waitFor(w, ready ? quietMs - msBetween(last, now) : 5);
    }
}

// Until the screen has not changed for `quietMs`: the last press's changes
// are over before the next press.
void settle(Watched &w, double quietMs)
{
    Clock::time_point last = Clock::now();
    for (;;) {
        if (drain(w, nullptr))
            last = Clock::now();
        const double still = msBetween(last, Clock::now());
        if (still >= quietMs)
            return;
        waitFor(w, quietMs - still);
    }
}

int startup(double quietMs, char **program)
{
    Watched w;
    if (!open(nullptr, w))
        return 1;
    drain(w, nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        std::fprintf(stderr, "damage_probe: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0)
        return 1;
    const double ms = lastChange(w, start, quietMs, 20000, true);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0) {
        std::fprintf(stderr, "damage_probe: %s never painted the whole screen\n", program[0]);
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

int keys(int count, double quietMs, const std::vector<const char *> &names)
{
    std::vector<Watched> displays(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!open(names[i], displays[i]))
            return 1;
    }
    for (int n = 0; n < count; ++n) {
        for (std::size_t i = 0; i < displays.size(); ++i) {
            Watched &w = displays[i];
            const KeyCode code = XKeysymToKeycode(w.display, XK_Return);
            settle(w, quietMs);
            const Clock::time_point pressed = Clock::now();
            XTestFakeKeyEvent(w.display, code, True, CurrentTime);
            XTestFakeKeyEvent(w.display, code, False, CurrentTime);
            XFlush(w.display);
            const double ms = lastChange(w, pressed, quietMs, 5000, false);
            std::printf("%zu %.3f\n", i, ms);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc > 4 && std::string(argv[3]) == "--")
        return startup(std::atof(argv[2]), argv + 4);
    if (mode == "keys" && argc > 4)
        return keys(std::atoi(argv[2]), std::atof(argv[3]),
                    std::vector<const char *>(argv + 4, argv + argc));
    std::fprintf(stderr, "usage: damage_probe startup QUIET_MS -- PROGRAM ARGS...\n"
                         "       damage_probe keys COUNT QUIET_MS DISPLAY...\n");
    return 2;
}
