"""A seeded monkey in the page: headless Chromium through its driver, and
thousands of a pupil's actions picked at random from a seed, anywhere on the
canvas: mouse clicks and drags, taps, keys (digits, Enter, Escape, Tab, arrows,
Backspace, Space), and the window resized or turned. When the program is ended
("Esci", "Sì") the page's "Ricomincia" starts it again. The program draws its
boards from the same seed (`?seme=N` on the page's address), so a failure plays
again as it came. Afterwards the page must be alive, must have logged no error
and no warning of Qt's, and the program's memory must have stopped growing: no
larger after the last quarter of the actions than after the third.

Usage: monkey_browser.py SITE [--seed N] [--actions N] [--shot-on-failure FILE]
NUMBRILLO_WEB_MONKEY_SEED and NUMBRILLO_WEB_MONKEY_ACTIONS set the same.
"""

import argparse
import os
import random
import sys
import tempfile
import time

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

sys.path[:0] = [os.path.dirname(os.path.abspath(__file__)),
                os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")]
from browser_page import Site, chromium, fail, within  # noqa: E402
from geometry_browser import set_window  # noqa: E402

KEYS = list("0123456789") + ["\ue007", "\ue00c", "\ue004", "\ue003", " ", "\ue012", "\ue013",
                             "\ue014", "\ue015"]
WINDOWS = [((1024, 768), 1), ((1280, 800), 2), ((800, 1280), 2), ((1500, 1300), 1),
           ((760, 660), 1), ((1920, 1080), 1.5)]
# Chromium's own notes: on reading the canvas back for screenshots, and on a
# touch's default that the page asks it not to take (the canvas is the page's
# own, touch-action: none) while it already has.
HARMLESS = ("GPU stall due to ReadPixels", "GL Driver Message",
            "Ignored attempt to cancel a touchstart event with cancelable=false")


def shown(driver):
    """Which part of the page is on view: the program, its end, or the
    loading and error notice."""
    return driver.execute_script(
        "for (const id of ['schermo', 'fine', 'attesa'])"
        "  if (!document.getElementById(id).hidden) return id;"
        "return null;")


def canvas_rect(driver):
    return driver.execute_script(
        "const r = document.getElementById('schermo').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")


def act(driver, rng, pointers, rect, count):
    """`count` actions picked by `rng` on the canvas at `rect`, sent as one
    sequence: presses and releases of one pointer, some with a drag, and keys;
    or else a change of window, which returns the canvas's new place."""

    def anywhere():
        return (round(rect[0] + rng.random() * (rect[2] - 1)),
                round(rect[1] + rng.random() * (rect[3] - 1)))

    if rng.random() < 0.03:
        size, dpr = rng.choice(WINDOWS)
        set_window(driver, size, dpr)
        time.sleep(0.2)
        return [f"window {size[0]}x{size[1]} at {dpr}"], canvas_rect(driver)
    pointer = rng.choice(list(pointers))
    actions = ActionBuilder(driver, mouse=PointerInput(pointers[pointer], pointer))
    done = []
    for _ in range(count):
        # The two devices take turns, tick by tick: a key is not pressed
        # while the pointer is down.
        if rng.random() < 0.55:
            x, y = anywhere()
            actions.pointer_action.move_to_location(x, y).pointer_down()
            ticks = 3
            if rng.random() < 0.2:
                x, y = anywhere()
                actions.pointer_action.move_to_location(x, y)
                ticks += 1
            actions.pointer_action.pointer_up()
            for _ in range(ticks):
                actions.key_action.pause()
            done.append(f"{pointer} at {x},{y}")
        else:
            key = rng.choice(KEYS)
            actions.key_action.key_down(key).key_up(key)
            actions.pointer_action.pause().pause()
            done.append(f"key {key!r}")
    actions.perform()
    return done, rect


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("NUMBRILLO_WEB_MONKEY_SEED", 20270103)))
    parser.add_argument("--actions", type=int,
                        default=int(os.environ.get("NUMBRILLO_WEB_MONKEY_ACTIONS", 2000)))
    parser.add_argument("--shot-on-failure")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    pointers = {"mouse": interaction.POINTER_MOUSE, "touch": interaction.POINTER_TOUCH,
                "pen": interaction.POINTER_PEN}
    with tempfile.TemporaryDirectory() as work:
        site = Site(os.path.abspath(args.site), set())
        driver = chromium(tempfile.mkdtemp(dir=work))
        last = []
        try:
            set_window(driver, (1024, 768), 1)
            # The program's boards from the same seed as the actions.
            driver.get(f"{site.url}?seme={args.seed}")
            within(60, "the title screen", lambda: shown(driver) == "schermo")
            # Every window once first: the memory then holds the largest
            # screen's pictures, and grows only if something is kept.
            for size, dpr in WINDOWS + [((1024, 768), 1)]:
                set_window(driver, size, dpr)
                time.sleep(0.5)
            rect = canvas_rect(driver)
            # The memory after each quarter of the actions, for the session
            # they fell in.
            memory = []
            restarts = 0
            n = 0
            quarter = max(1, args.actions // 4)
            while n < args.actions:
                part = shown(driver)
                if part == "fine":
                    restarts += 1
                    driver.execute_script("document.getElementById('ricomincia').click()")
                    within(60, "the program started again", lambda: shown(driver) == "schermo")
                    rect = canvas_rect(driver)
                    memory.append(None)
                elif part != "schermo":
                    fail(f"after {n} actions the page shows its notice: " + driver.execute_script(
                        "return document.getElementById('stato').textContent"))
                done, rect = act(driver, rng, pointers, rect, min(10, args.actions - n))
                last = (last + done)[-10:]
                before, n = n, n + len(done)
                if n // quarter > before // quarter:
                    time.sleep(0.5)
                    memory.append(driver.execute_script("return numbrilloPagina.memoria"))
            if shown(driver) not in ("schermo", "fine"):
                fail("the page is not alive at the end")
            logged = [entry["message"] for entry in driver.get_log("browser")
                      if not any(note in entry["message"] for note in HARMLESS)]
            if logged:
                fail("the page logged:\n  " + "\n  ".join(logged[-20:]))
            print(f"monkey: {args.actions} actions from seed {args.seed}, {restarts} restarts, "
                  "memory after each quarter: "
                  + ", ".join("restart" if m is None else f"{m / 2**20:.1f} MB" for m in memory))
            # The last two quarters of one session: the program's memory has
            # stopped growing.
            if len(memory) >= 2 and None not in memory[-2:] and memory[-1] > memory[-2]:
                fail(f"the memory grew from {memory[-2]} to {memory[-1]} bytes in the last quarter")
        except Exception:
            print(f"monkey: replay with --seed {args.seed} --actions {args.actions}; "
                  f"the last actions: {last}", file=sys.stderr)
            if args.shot_on_failure:
                with open(args.shot_on_failure, "wb") as out:
                    out.write(driver.get_screenshot_as_png())
            raise
        finally:
            driver.quit()
            site.stop()
    print("PASS")


if __name__ == "__main__":
    main()
