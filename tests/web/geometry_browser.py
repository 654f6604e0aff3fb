"""Where a pointer lands on the page, at the sizes, densities and pointers a
pupil meets: the page in headless Chromium through its driver and in Firefox
ESR through Marionette, one case a row of the table below (engine, pointer,
window in CSS pixels, device pixel ratio). In each
the page must choose the largest eighth of device pixels that fits, draw its
canvas at the screen's density, and take a mouse click, a tap or a pen's touch
on controls near every corner of the screens: the title's "Avvio", the menu's
"Componi il 100 (3)", the four corner boxes of its grid (two pairs),
"Informazioni" on the menu bar and the "OK" of the box it opens. Two rows
change the window in the middle of a pair, with its first box selected and the
about box open: a resize, and a tablet turned from landscape to portrait; the
box's "OK" and the pair's second box must then take the pointer at the new
scale, and the menu bar must be drawn as on a page opened at the new size.
Last, in Chromium, an answer half typed and a tile half dragged must go on as
they were across a change of window.

Usage: geometry_browser.py SITE [--browser chromium|firefox ...] [--shot-on-failure FILE]
"""

import argparse
import math
import os
import re
import sys
import tempfile
import time

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from browser_page import (AREA, AVVIO, MENU_BAR, ChromiumBrowser, Drill, Page, Site,  # noqa: E402
                          fail, focused_control, heard, message_box_buttons, whole_screen, within)
from controls import centre, place  # noqa: E402

MENU_COMPONI_100_3 = centre("FormMenu", "Command6")
# "Informazioni" on the grid's menu bar, after "Esci" and "Azzera conteggio".
GRID_INFORMAZIONI = centre("Form5", "MenuInformazioni")
# The grid's corner boxes, by row and column of its 4 by 7.
CORNERS = ((0, 0), (0, 6), (3, 0), (3, 6))
# The grid's boxes, row by row.
GRID = sorted((place("Form5", f"Label3({n})") for n in range(28)), key=lambda p: (p[1], p[0]))


def grid_box(row, column):
    """A box of the grid of "Componi il 100 (3)" and the size of a region
    inside it."""
    left, top, width, height = GRID[row * 7 + column]
    return (left + width // 2, top + height // 2), (40, 34)


def table(engines=("chromium", "firefox")):
    """(name, engine, pointer, (width, height) in CSS pixels, device pixel
    ratio, change): the window a scale's whole eighth just fits in, for each.
    Firefox's driver has no pen."""
    rows = []
    for engine in engines:
        pointers = ("mouse", "touch", "pen") if engine == "chromium" else ("mouse", "touch")
        # By density first: Firefox starts again for each.
        for dpr in (1, 2):
            for pointer in pointers:
                for scale in (1, 1.25, 1.5, 1.875, 2.25):
                    size = (math.ceil(AREA[0] * scale) + 8, math.ceil(AREA[1] * scale) + 8)
                    rows.append((f"{engine}, {pointer}, scale {scale}, ratio {dpr}", engine,
                                 pointer, size, dpr, None))
    if "chromium" in engines:
        # The canvas's place on the page stays as its scale changes.
        rows.append(("chromium, mouse, ratio 1, resized from 1.5 to 1.25", "chromium", "mouse",
                     (1061, 916), 1, ("resize", (886, 766))))
        rows.append(("chromium, touch, ratio 2, a tablet turned to portrait", "chromium", "touch",
                     (1280, 800), 2, ("turn", (800, 1280))))
    return rows


def set_window(driver, size, dpr):
    """Chromium's window, in CSS pixels, and its density, as a screen of that
    size would give them."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": size[0], "height": size[1], "deviceScaleFactor": dpr, "mobile": False,
        "screenWidth": size[0], "screenHeight": size[1]})


class Chromium(ChromiumBrowser):
    """Headless Chromium: one browser for every row, its window and density
    set through its DevTools protocol, its pointer of the row's kind."""

    KINDS = {"mouse": interaction.POINTER_MOUSE, "touch": interaction.POINTER_TOUCH,
             "pen": interaction.POINTER_PEN}

    def __init__(self, work):
        super().__init__(work, 1)
        self.pointer = "mouse"

    def set_window(self, size, dpr):
        set_window(self.driver, size, dpr)

    def click(self, x, y, touch=False):
        device = PointerInput(self.KINDS[self.pointer], self.pointer)
        actions = ActionBuilder(self.driver, mouse=device)
        actions.pointer_action.move_to_location(x, y).pointer_down().pause(0.05).pointer_up()
        actions.perform()

    def press(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).pointer_down()
        actions.perform()

    def move(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y)
        actions.perform()

    def release(self):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.pointer_up()
        actions.perform()


class Firefox:
    """Firefox ESR through Marionette on an X server of its own, one browser
    for each density (its pref is read as it starts), without the browser's
    full screen, which on a bare X server takes the whole screen and would
    change the row's window."""

    name = "Firefox"

    def __init__(self, work):
        self.firefox = None
        self.dpr = None
        self.pointer = "mouse"

    def set_window(self, size, dpr):
        from marionette import Firefox as Marionette
        if dpr != self.dpr:
            self.quit()
            prefs = {"layout.css.devPixelsPerPx": str(dpr), "full-screen-api.enabled": False}
            try:
                self.firefox = Marionette(width=3400, height=3000, xvfb=True, prefs=prefs)
            except RuntimeError as error:
                # Seen once on a loaded machine: Firefox dying as it starts.
                print(f"Firefox did not start ({error}); once more", file=sys.stderr)
                self.firefox = Marionette(width=3400, height=3000, xvfb=True, prefs=prefs)
            self.dpr = dpr
        self.firefox.set_viewport(*size, exact=True)

    def get(self, url):
        self.firefox.navigate(url)

    def js(self, script, *args):
        return self.firefox.execute_script(script, args)

    def click(self, x, y, touch=False):
        if self.pointer == "touch":
            self.firefox.tap(x, y)
        else:
            self.firefox.click(x, y)

    def screenshot(self):
        return self.firefox.screenshot_png() if self.firefox else b""

    def quit(self):
        if self.firefox:
            self.firefox.quit()
            self.firefox = None
        self.dpr = None


def expected_scale(size, dpr):
    eighths = max(8, math.floor(min(size[0] * dpr / AREA[0], size[1] * dpr / AREA[1]) * 8 + 1e-6))
    return eighths / 8 / dpr


def check_fit(page, size, dpr):
    """The canvas is the design area times the expected scale, centred, with
    one canvas pixel to each device pixel."""
    inner = page.js("return [innerWidth, innerHeight]")
    if abs(inner[0] - size[0]) > 1 or abs(inner[1] - size[1]) > 1:
        fail(f"the window is {inner}, not {size}")
    want = expected_scale(size, dpr)
    left, top, width, height = page.canvas_rect()
    pixels = page.js("const c = document.getElementById('schermo'); return [c.width, c.height]")
    if abs(width - AREA[0] * want) > 0.5 or abs(height - AREA[1] * want) > 0.5:
        fail(f"the canvas is {width}x{height} CSS pixels, not the scale {want}")
    if abs(left - (size[0] - width) / 2) > 1 or abs(top - (size[1] - height) / 2) > 1:
        fail(f"the canvas is not centred: at {left},{top} in {size}")
    if abs(pixels[0] - width * dpr) > 1 or abs(pixels[1] - height * dpr) > 1:
        fail(f"the canvas is drawn at {pixels}, not at the screen's density")
    return want


def changes(page, point, size, action, what):
    """Acts at `point` and waits until the region of `size` around it changes."""
    region = page.region((point[0] - size[0] // 2, point[1] - size[1] // 2), size)
    before = page.signature(region)
    action()
    within(5, what, lambda: page.signature(region) != before, pause=0.1)
    time.sleep(0.3)
    page.still()



def open_grid(page, engine, site, size, dpr):
    """A new page in a window of `size` at `dpr`, from its title to the grid;
    returns the scale it chose."""
    engine.set_window(size, dpr)
    engine.get(site.url)
    within(60, "the title screen", lambda: page.js(
        "return !document.getElementById('schermo').hidden"))
    page.still()
    scale = check_fit(page, size, dpr)

    before = whole_screen(page)
    page.tap(AVVIO)
    within(5, "the menu after Avvio", lambda: whole_screen(page) != before, pause=0.1)
    time.sleep(0.5)
    page.still()
    before = whole_screen(page)
    page.tap(MENU_COMPONI_100_3)
    within(5, "the grid after its menu button", lambda: whole_screen(page) != before, pause=0.1)
    time.sleep(0.5)
    page.still()
    return scale


def menu_bar(page):
    """The grid's menu bar as drawn, short of its last rows, which the
    screen's colour (drawn anew each time) tints where the scale leaves part of
    a device pixel: the same on every board."""
    return page.signature(page.region((0, 0), (AREA[0], MENU_BAR - 2)))


def run(case, page, engine, site):
    name, _, pointer, size, dpr, change = case
    scale = open_grid(page, engine, site, size, dpr)

    # A first box of a pair takes the pair's colour; the second is judged,
    # and the face and the points change.
    def first(corner):
        point, box = grid_box(*corner)
        changes(page, point, box, lambda: page.tap(point), f"box {corner} to take the {pointer}")

    def second(corner):
        point, _ = grid_box(*corner)
        before = whole_screen(page)
        page.tap(point)
        within(5, f"the pair ending at box {corner} to be judged",
               lambda: whole_screen(page) != before, pause=0.1)
        time.sleep(0.3)
        page.still()

    def open_box():
        page.tap(GRID_INFORMAZIONI)
        time.sleep(0.5)
        page.still()
        return within(10, "the box from Informazioni", lambda: message_box_buttons(page))

    def close_box(buttons):
        page.tap(buttons[1])
        time.sleep(0.3)
        page.still()
        within(10, "the box to close on its OK", lambda: message_box_buttons(page) is None)

    first(CORNERS[0])
    second(CORNERS[1])
    first(CORNERS[2])
    if change:
        # With a box of the pair selected and the about box open, the window
        # changes: the screen fits the new one, the box is still there, at
        # its place on the new scale.
        kind, new_size = change
        open_box()
        engine.set_window(new_size, dpr)
        within(5, "the canvas to follow the window", lambda: abs(
            page.canvas_rect()[2] - AREA[0] * expected_scale(new_size, dpr)) < 0.5)
        time.sleep(0.5)
        page.still()
        scale = check_fit(page, new_size, dpr)
        print(f"  after the {kind} to {new_size[0]}x{new_size[1]}: scale {scale:.3f}")
        close_box(within(10, "the box after the change", lambda: message_box_buttons(page)))
        bar = menu_bar(page)
        second(CORNERS[3])
        # Drawn after the change as a page opened at the new size draws it:
        # at the new scale, at the screen's density, nothing stale.
        open_grid(page, engine, site, new_size, dpr)
        if menu_bar(page) != bar:
            fail(f"after the {kind} the menu bar is not drawn as on a page opened at that size")
    else:
        second(CORNERS[3])
        close_box(open_box())
    print(f"{name}: scale {scale:.3f}, every control took the {pointer}")


def survives_change(engine, site, work):
    """In Chromium, by mouse and keys: an answer half typed and a tile half
    dragged go on as they were across a change of window."""
    page = Page(engine, work, False)
    drill = Drill(page, None)
    before, after = (1061, 916), (886, 766)

    def new_page(button):
        engine.set_window(before, 1)
        engine.get(site.url)
        within(60, "the title screen", lambda: page.js(
            "return !document.getElementById('schermo').hidden"))
        page.still()
        for point in (AVVIO, centre("FormMenu", button)):
            screen = whole_screen(page)
            page.tap(point)
            within(5, "the next screen", lambda: whole_screen(page) != screen, pause=0.1)
            time.sleep(0.5)
            page.still()

    def change():
        engine.set_window(after, 1)
        within(5, "the canvas to follow the window", lambda: abs(
            page.canvas_rect()[2] - AREA[0] * expected_scale(after, 1)) < 0.5)
        time.sleep(0.5)
        page.still()

    # "Componi il 100 (1)": the right answer's first digit typed, the window
    # changes, then the rest and Enter: judged right only if nothing typed
    # was lost. A right answer of 0 has no second digit: it is given whole,
    # for the next question.
    new_page("Command5")
    page.tap(centre("Form3", "Text1"))
    time.sleep(0.3)

    def question():
        # The newest question: the answer box's name as the screen opens,
        # then what is said after each right answer.
        said = (focused_control(page) or [None, ""])[1] + " " + (heard(page) or "")
        asked = re.findall(r"(\d+) più quanto fa 100\?", said)
        return asked[-1] if asked else None

    while True:
        answer = str(100 - int(within(5, "the question", question)))
        if len(answer) > 1:
            break
        counters = drill.counters()
        page.keys(answer + "\n")
        within(5, "the answer to be judged", lambda: drill.counters() != counters)
        time.sleep(0.3)
        page.still()
    page.keys(answer[0])
    change()
    counters = drill.counters()
    page.keys(answer[1:] + "\n")
    within(5, "the answer typed across the change to be judged",
           lambda: drill.counters() != counters)
    if drill.face() != "laughing":
        fail(f"the answer {answer} typed across the change was not judged right")

    # "Componi il 10 (2)": a tile pressed and moved, the window changes, then
    # it is moved on and let go in the box.
    new_page("Command3")
    tile = centre("Form2", "Label3(0)")
    box = centre("Form2", "Picture1")
    region = page.region((box[0] - 100, box[1] - 20), (200, 40))
    empty = page.signature(region)
    engine.press(*page.at(tile))
    engine.move(*page.at(((tile[0] + box[0]) // 2, (tile[1] + box[1]) // 2)))
    change()
    region = page.region((box[0] - 100, box[1] - 20), (200, 40))
    engine.move(*page.at(box))
    engine.release()
    time.sleep(0.5)
    page.still()
    if page.signature(region) == empty:
        fail("the tile dragged across the change did not reach the box")
    print("an answer half typed and a tile half dragged went on across a change of window")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--browser", choices=("chromium", "firefox"), action="append")
    parser.add_argument("--shot-on-failure")
    args = parser.parse_args()
    browsers = tuple(args.browser or ("chromium", "firefox"))
    rows = table(browsers)
    failed = []
    with tempfile.TemporaryDirectory() as work:
        site = Site(os.path.abspath(args.site), set())
        engines = {}
        try:
            for case in rows:
                kind = case[1]
                if kind not in engines:
                    for other in engines.values():
                        other.quit()
                    engines = {kind: (Chromium if kind == "chromium" else Firefox)(work)}
                engine = engines[kind]
                engine.pointer = case[2]
                page = Page(engine, work, case[2] == "touch")
                try:
                    run(case, page, engine, site)
                except Exception as error:
                    print(f"FAIL: {case[0]}: {error}", file=sys.stderr)
                    failed.append(case[0])
                    if args.shot_on_failure:
                        with open(args.shot_on_failure, "wb") as out:
                            out.write(engine.screenshot())
            if "chromium" in browsers:
                engine = engines.get("chromium")
                if engine is None:
                    for other in engines.values():
                        other.quit()
                    engines = {"chromium": Chromium(work)}
                    engine = engines["chromium"]
                engine.pointer = "mouse"
                try:
                    survives_change(engine, site, work)
                except Exception as error:
                    print(f"FAIL: across a change of window: {error}", file=sys.stderr)
                    failed.append("across a change of window")
                    if args.shot_on_failure:
                        with open(args.shot_on_failure, "wb") as out:
                            out.write(engine.screenshot())
        finally:
            for engine in engines.values():
                engine.quit()
            site.stop()
    if failed:
        sys.exit(f"{len(failed)} of {len(rows)} cases failed")
    print("PASS")


if __name__ == "__main__":
    main()
