"""What the accessibility tests share to play the real program from outside:
the accessibility tree over AT-SPI for what is on screen, real X key presses
through xdotool for every move, and waiting with a deadline."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "numbrillo"

# How fast the keys go: xdotool's delay between keys in ms, and the seconds
# given to the program after them.
pace = {"delay": 30, "settle": 0.15}

# Called at a failure, before the test ends, to say more about it.
failure_notes = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    for note in failure_notes:
        note()
    sys.exit(1)


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def within(seconds, what, test):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.05)
        try:
            value = test()
        except Exception:
            value = None
        if value:
            return value
    fail("timed out waiting for " + what)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", str(pace["delay"]), *names], check=True)
    pump(pace["settle"])


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", str(pace["delay"]), text], check=True)
    pump(pace["settle"])


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def screen():
    """The window on view: the program shows one screen at a time (and a
    message box above it, never left behind here)."""
    app = within(20, "the program on the accessibility bus", application)
    frames = [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]
    return frames[-1] if frames else None


def find_all(root, predicate):
    return pyatspi.findAllDescendants(root, predicate)


def find(root, role, name=None):
    found = find_all(root, lambda o: o.getRole() == role and (name is None or o.name == name))
    return found[0] if found else None


def focused(root):
    found = find_all(root, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    return found[0] if found else None


def number(name):
    """A number as the screens show it: blanks around, '.' grouping thousands."""
    return int(name.strip().replace(".", ""))


def tab_to(root, target, limit=40):
    for _ in range(limit):
        now = focused(root)
        if now is not None and now == target:
            return
        keys("Tab")
    fail("Tab never reached " + repr(target.name))


def yes_button():
    """The Yes of a question box on view, however its mnemonic is spelt."""
    return (find(application(), pyatspi.ROLE_PUSH_BUTTON, "Sì")
            or find(application(), pyatspi.ROLE_PUSH_BUTTON, "&Sì"))
