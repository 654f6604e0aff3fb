"""What the accessibility tests share to play the real program from outside:
the accessibility tree over AT-SPI for what is on screen, real X key presses
through xdotool for every move, and waiting with a deadline for what each
move brings."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "numbrillo"

# How fast the keys go: xdotool's delay between keys, in ms.
pace = {"delay": 30}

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


def keys(*names, until=None, what=None):
    """Presses the keys; given `until`, returns once it holds, the change they
    bring. Without it, the next step must wait for that change itself: X
    delivers the keys in order, but the program may not have handled them."""
    subprocess.run(["xdotool", "key", "--delay", str(pace["delay"]), *names], check=True)
    if until is not None:
        within(5, what or "what %s brings" % "+".join(names), until)


def typed(text):
    """Types into the box with the focus; returns once it shows the text."""
    subprocess.run(["xdotool", "type", "--delay", str(pace["delay"]), text], check=True)
    within(5, repr(text) + " in the box with the focus",
           lambda: focused(screen()).queryText().getText(0, -1).endswith(text))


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


def tab(root):
    """Tab, once the focus has moved on."""
    before = focused(root)
    keys("Tab", until=lambda: focused(root) not in (None, before),
         what="the focus to move on from " + (repr(before.name) if before else "nothing"))


def tab_to(root, target, limit=40):
    for _ in range(limit):
        now = focused(root)
        if now is not None and now == target:
            return
        tab(root)
    fail("Tab never reached " + repr(target.name))


def selected(thing):
    return lambda: thing.getState().contains(pyatspi.STATE_SELECTED)


def screen_with(caption, seconds=10, what=None):
    """The window on view once it has the button `caption`."""
    return within(seconds, what or "a screen with " + repr(caption),
                  lambda: screen() if find(screen(), pyatspi.ROLE_PUSH_BUTTON, caption) else None)


def open_exercise(caption, on_button=None, on_screen=None):
    """From the menu, the exercise of the button `caption`: Tab to it and
    Return. `on_button` runs once the button has the focus, `on_screen` once
    the exercise shows; returns its window."""
    menu = screen_with(caption, what="the menu")
    tab_to(menu, find(menu, pyatspi.ROLE_PUSH_BUTTON, caption))
    if on_button is not None:
        on_button()
    keys("Return")
    form = within(10, caption, lambda: screen() if find(screen(), pyatspi.ROLE_MENU_BAR) else None)
    if on_screen is not None:
        on_screen()
    return form


def yes_button():
    """The Yes of a question box on view, however its mnemonic is spelt."""
    return (find(application(), pyatspi.ROLE_PUSH_BUTTON, "Sì")
            or find(application(), pyatspi.ROLE_PUSH_BUTTON, "&Sì"))
