"""Every exercise of the menu played in a real browser (Chromium, Firefox ESR
or WebKit, as tests/support/browser_page.py drives them), by mouse and keys or by finger: each
opened from the menu, given what it takes (an answer written, a tile dragged
into the box and confirmed, a pair of boxes, two boxes of the associative
board), judged on the screen and in the words the page gives a screen reader (the
task line or the question as the screen opens, then what each move brings),
and left by "Esci" and "Sì" for the menu.

The boards come from a seed on the page's address (`?seme=N`), so that a
failure can be played again on the same boards; the title screen, whose colour
is drawn from it, must come back the same on a second load.

Usage: exercises_browser.py SITE [--browser chromium|firefox|webkit] [--touch]
                            [--seed N] [--shot-on-failure FILE]
"""

import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from browser_page import (AVVIO, BROWSERS, Drill, Page, Site, answer_question,  # noqa: E402
                          focused_control, heard, hears, message_box_buttons, open_question,
                          whole_screen, within)
from controls import centre  # noqa: E402

# WebDriver's F10 key.
F10 = "\ue03a"


def acts(page, what, action):
    """Does `action` and waits until the screen shows its effect."""
    before = whole_screen(page)
    action()
    within(5, what, lambda: whole_screen(page) != before, pause=0.1)
    time.sleep(0.3)
    page.still()


def drill(page, screen):
    page.tap(centre(screen, "Text1"))
    time.sleep(0.3)
    # A wrong answer in either drill, by the keys or by the number pad.
    Drill(page, None).answer(99 if page.touch else -1)
    hears(page, "Risposta sbagliata. Esatti 0, Errati 1.")


def tiles(page, screen):
    tile = centre(screen, "Label3(0)")
    box = centre(screen, "Picture1")
    acts(page, "the tile in the box", lambda: page.drag(tile, box))
    hears(page, "nella casella.")
    acts(page, "Conferma judged", lambda: page.tap(centre(screen, "SSCommand1")))
    hears(page, ". punti ")


def pairs(page, screen):
    acts(page, "the first box selected", lambda: page.tap(centre(screen, "Label3(0)")))
    acts(page, "the pair judged", lambda: page.tap(centre(screen, "Label3(1)")))
    hears(page, ". punti ")


def associative(page, screen):
    acts(page, "the first box selected", lambda: page.tap(centre(screen, "Label3(0)")))
    acts(page, "the pair summed", lambda: page.tap(centre(screen, "Label3(1)")))
    # In words: a screen reader reads a live region with no punctuation.
    within(5, "the screen reader told the sum",
           lambda: " più " in heard(page) and " uguale " in heard(page))


def task_heard(words):
    """The task line the screen shows, told as it opens."""
    return lambda page: hears(page, words)


def question_heard(total):
    """A drill's question, told as the focus that the screen opens with."""
    def check(page):
        within(5, f"the focus on a question of {total}", lambda: (focused_control(page) or [
            None, ""])[1].endswith(f" più quanto fa {total}?"))
    return check


# Each menu button, by its caption and name, with the screen it opens, what a
# screen reader is told as that opens, how the screen is played and the "Esci"
# it is left by: a button where there are two counters, else the menu bar's
# first entry.
EXERCISES = [
    ("Componi il 10 (1)", "Command2", "Form1", question_heard(10), drill, "BottoneEsci"),
    ("Componi il 10 (2)", "Command3", "Form2",
     task_heard("trascina nella casella in basso i numeri per formare il 10."), tiles, "mnuEsci"),
    ("Componi il 100 (1)", "Command5", "Form3", question_heard(100), drill, "BottoneEsci"),
    ("Componi il 100 (2)", "Command4", "Form4",
     task_heard("trascina nella casella in basso i numeri per formare il 100."), tiles, "mnuEsci"),
    ("Componi il 100 (3)", "Command6", "Form5",
     task_heard("clicca nelle caselle per comporre il 100."), pairs, "mnuEsci"),
    ("Componi il 1.000 (1)", "Command9", "Form8",
     task_heard("clicca nelle caselle per comporre il 1.000."), pairs, "mnuEsci"),
    ("Componi il 1.000 (2)", "Command7", "Form6",
     task_heard("clicca nelle caselle per comporre il 1.000."), pairs, "mnuEsci"),
    ("proprietà associativa", "Command8", "Form7",
     task_heard("clicca nelle caselle per associare i numeri."), associative, "mnuEsci"),
]


def open_question_by_keys(page):
    """F10 and Enter: the menu bar's first entry, "Esci", from the keys alone.
    The box it opens has the keys, and the screen reader is told so."""
    page.keys(F10 + "\n")
    time.sleep(0.5)
    page.still()
    buttons = within(5, "a message box", lambda: message_box_buttons(page))
    within(5, "the focus on the question's Sì", lambda: focused_control(page) == [
        "button", "Sì", "Vuoi tornare al menù?"])
    return buttons


def play(page):
    acts(page, "the menu after Avvio", lambda: page.tap(AVVIO))
    for name, button, screen, opening, played, way_out in EXERCISES:
        acts(page, f"{name} opened", lambda: page.tap(centre("FormMenu", button)))
        opening(page)
        played(page, screen)
        # From the menu bar by the keys alone in Chromium's run with mouse
        # and keys, as a pupil with a screen reader leaves; by the pointer
        # in the others.
        if (way_out == "mnuEsci" and not page.touch
                and page.browser.name == "Chromium"):
            buttons = open_question_by_keys(page)
        else:
            buttons = open_question(page, centre(screen, way_out))
        answer_question(page, buttons, yes=True)
        time.sleep(0.3)
        page.still()
        print(f"{name}: played, back to the menu")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--browser", choices=BROWSERS, default="chromium")
    parser.add_argument("--touch", action="store_true")
    parser.add_argument("--seed", type=int, default=20270103)
    parser.add_argument("--shot-on-failure")
    args = parser.parse_args()
    kind = BROWSERS[args.browser]
    with tempfile.TemporaryDirectory() as work:
        site = Site(os.path.abspath(args.site), set())
        browser = kind(work, scale=2 if args.touch else 1)
        page = Page(browser, work, args.touch)
        print(f"{browser.name}, {'a finger' if args.touch else 'mouse and keys'}: every exercise,"
              f" boards from seed {args.seed}")
        try:
            titles = []
            for _ in range(2):
                browser.get(f"{site.url}?seme={args.seed}")
                within(60, "the title screen", lambda: page.js(
                    "return !document.getElementById('schermo').hidden"))
                page.still()
                titles.append(whole_screen(page))
            if titles[0] != titles[1]:
                raise AssertionError("the same seed drew two different title screens")
            play(page)
        except Exception:
            if args.shot_on_failure:
                with open(args.shot_on_failure, "wb") as out:
                    out.write(browser.screenshot())
            raise
        finally:
            browser.quit()
            site.stop()
    print("PASS")


if __name__ == "__main__":
    main()
