"""Numbrillo in a real browser: the page served from this machine, opened in
headless Chromium through its driver (or Firefox ESR through Marionette, or
WebKit's MiniBrowser through WebKitWebDriver), and played as a pupil would, with real clicks and keys or with a finger (the
driver's touch actions):

- the title, the browser's full screen on the first gesture, the menu,
  "Componi il 10 (1)" with a wrong and a right answer (judged from the page's
  pixels: the counters' region and the face icon), the cue of each heard on the
  audio server's null sink the browser plays into;
- the full screen left and taken again by the next gesture; the about box from
  the menu bar, after which the answer box has the keys again; "Esci" on the
  drill with "No", then "Sì" back to the menu, "Esci" and "Sì" on the menu: the
  ended page, with the full screen left, and its link to the teacher's guide,
  opened with every picture of it shown (also on the loading page);
- with --touch, at twice the density: the number pad, a cue missing on the
  server giving the alert, a cue cut off by the next;
- with --offline, the same after the server has stopped: the page and its cues
  come from what the page kept.

Usage: e2e_browser.py SITE --recording RAW [--browser chromium|firefox|webkit]
                       [--touch] [--offline] [--shot-on-failure FILE]
"""

import argparse
import functools
import hashlib
import http.server
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from still import until_still  # noqa: E402

# The design area, in layout pixels (twips / 15), as the program lays it out.
AREA = (702, 605)
# The face icons' colours that only the laughing face (its tongue) and only the
# sad face (its tear) have.
FACE_TONGUE = "#FF7A8A"
FACE_TEAR = "#5CC0FF"
# The title bar Qt's page draws on a message box, and the box's face.
TITLE_BAR = "#308CC6"
BOX_FACE = "#EFEFEF"


def twips(value):
    return (value * 2 + 15) // 30


def centre(left, top, width, height):
    return twips(left) + twips(width) // 2, twips(top) + twips(height) // 2


AVVIO = centre(2880, 4440, 4110, 1515)
MENU_ESCI = centre(2160, 5400, 5000, 732)
MENU_COMPONI_10_1 = centre(600, 480, 2955, 732)
FORM1_TEXT1 = centre(2160, 3480, 3495, 1215)
FORM1_ESCI = centre(7560, 3960, 2160, 1185)
COUNTERS = centre(8520, 1680, 0, 0)
# "Informazioni" on an exercise screen's menu bar, as Qt lays out the bar.
MENU_INFORMAZIONI = (178, 9)
# The exercise screens' menu bar, above their client area.
MENU_BAR = 19
# A place on an exercise screen where a click does nothing.
EMPTY = (650, 560)


def fail(message):
    raise AssertionError(message)


def within(seconds, what, test, pause=0.05):
    deadline = time.monotonic() + seconds
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(pause)


class Site:
    """The static folder on a loopback server of its own, which can be stopped
    as a network is cut."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, missing, **kwargs):
            self.missing = missing
            super().__init__(*args, **kwargs)

        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path.split("?")[0] in self.missing:
                self.send_error(404)
            else:
                super().do_GET()

        def end_headers(self):
            # As a school's server would: the files may change on it.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

    def __init__(self, folder, missing):
        handler = functools.partial(Site.Handler, directory=folder, missing=missing)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(profile, scale=1):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader",
                 "--window-size=1024,768", f"--screen-info={{0,0 {1024 * scale}x{768 * scale} devicePixelRatio={scale}}}",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--disable-dev-shm-usage", f"--force-device-scale-factor={scale}",
                 "--autoplay-policy=user-gesture-required", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class ChromiumBrowser:
    """Debian's Chromium through its driver."""

    name = "Chromium"

    def __init__(self, work, scale):
        self.driver = chromium(tempfile.mkdtemp(dir=work), scale)

    def get(self, url):
        self.driver.get(url)

    def refresh(self):
        self.driver.refresh()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click(self, x, y, touch):
        if touch:
            finger = PointerInput(interaction.POINTER_TOUCH, "finger")
            actions = ActionBuilder(self.driver, mouse=finger)
            actions.pointer_action.move_to_location(x, y).pointer_down().pause(0.05).pointer_up()
        else:
            actions = ActionBuilder(self.driver)
            actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def drag(self, start, end, touch):
        """A press at `start`, moved in steps to `end`, released there."""
        device = PointerInput(interaction.POINTER_TOUCH if touch else interaction.POINTER_MOUSE,
                              "finger" if touch else "mouse")
        actions = ActionBuilder(self.driver, mouse=device)
        actions.pointer_action.move_to_location(*start).pointer_down()
        for i in range(1, 9):
            actions.pointer_action.move_to_location(
                round(start[0] + (end[0] - start[0]) * i / 8),
                round(start[1] + (end[1] - start[1]) * i / 8))
        actions.pointer_action.pointer_up()
        actions.perform()

    def keys(self, text):
        webdriver.ActionChains(self.driver).send_keys(text).perform()

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def log(self):
        return [entry.get("message") for entry in self.driver.get_log("browser")]

    def quit(self):
        self.driver.quit()


class FirefoxBrowser:
    """Debian's Firefox ESR through its own Marionette protocol (Debian has no
    driver for it), on an X server of its own: headless it has no WebGL."""

    name = "Firefox"

    def __init__(self, work, scale):
        from marionette import Firefox
        self.firefox = Firefox(xvfb=True, prefs={
            "layout.css.devPixelsPerPx": str(scale),
            "media.autoplay.default": 1,
            "full-screen-api.allow-trusted-requests-only": True})
        self.url = None

    def get(self, url):
        self.url = url
        self.firefox.navigate(url)

    def refresh(self):
        self.firefox.navigate(self.url)

    def js(self, script, *args):
        return self.firefox.execute_script(script, args)

    def click(self, x, y, touch):
        if touch:
            self.firefox.tap(x, y)
        else:
            self.firefox.click(x, y)

    def drag(self, start, end, touch):
        self.firefox.drag(start, end, touch)

    def keys(self, text):
        self.firefox.send_keys(text)

    def screenshot(self):
        return self.firefox.screenshot_png()

    def log(self):
        return []

    def quit(self):
        self.firefox.quit()


class WebKitBrowser(ChromiumBrowser):
    """Debian's WebKitGTK, the engine of Safari on iPads, through its own
    driver (WebKitWebDriver) with its MiniBrowser, on an X server of its own."""

    name = "WebKit"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, work, scale):
        from marionette import start_xvfb
        from selenium.webdriver import WebKitGTK, WebKitGTKOptions
        self.xvfb, display = start_xvfb(1024, 768)
        os.environ["DISPLAY"] = display
        os.environ["GDK_SCALE"] = str(scale)
        options = WebKitGTKOptions()
        options.binary_location = self.MINIBROWSER
        options.add_argument("--automation")
        options.set_capability("browserName", "MiniBrowser")
        self.driver = WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        self.driver.set_window_rect(0, 0, 1024, 768)

    def keys(self, text):
        # Its driver types nothing for "\n": Enter is WebDriver's own key.
        super().keys(text.replace("\n", "\ue007"))

    def log(self):
        return []

    def quit(self):
        try:
            super().quit()
        finally:
            self.xvfb.terminate()
            self.xvfb.wait()


class Page:
    """The program in the page: where its layout pixels are on the page, and what
    its canvas shows."""

    def __init__(self, browser, work, touch):
        self.browser = browser
        self.work = work
        self.touch = touch
        self.shots = 0

    def canvas_rect(self):
        return self.js(
            "const r = document.getElementById('schermo').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")

    def scale(self):
        return self.canvas_rect()[2] / AREA[0]

    def at(self, point):
        left, top, width, _ = self.canvas_rect()
        k = width / AREA[0]
        return round(left + point[0] * k), round(top + point[1] * k)

    def tap(self, point):
        self.browser.click(*self.at(point), self.touch)

    def drag(self, start, end):
        self.browser.drag(self.at(start), self.at(end), self.touch)

    def keys(self, text):
        self.browser.keys(text)

    def shot(self):
        """The canvas as drawn, in the page's pixels."""
        self.shots += 1
        path = os.path.join(self.work, f"shot{self.shots % 4}.png")
        with open(path, "wb") as out:
            out.write(self.browser.screenshot())
        return path

    def dpr(self):
        return self.js("return devicePixelRatio")

    def region(self, point, size):
        """A region given in layout pixels, as ImageMagick's geometry on the
        page's picture, which is in device pixels."""
        k = self.scale()
        d = self.dpr()
        x, y = self.at(point)
        return f"{round(size[0] * k * d)}x{round(size[1] * k * d)}+{round(x * d)}+{round(y * d)}"

    def signature(self, region):
        return subprocess.run(["convert", self.shot(), "-crop", region, "+repage", "-format",
                               "%#", "info:"], check=True, capture_output=True,
                              text=True).stdout

    def count_colour(self, region, colour):
        # The icons are scaled with the page: inside a patch of one colour the
        # colour stays as drawn; the backgrounds' colours are further off.
        out = subprocess.run(["convert", self.shot(), "-crop", region, "+repage", "-fuzz", "1%",
                              "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque",
                              colour, "-format", "%[fx:round(mean*w*h)]", "info:"],
                             check=True, capture_output=True, text=True).stdout
        return int(out)

    def still(self, seconds=20):
        """Waits until two pictures of the page match: a screen fully drawn."""
        # The same pixels give the same file: its bytes are compared, not
        # decoded (a page at twice the density is millions of pixels).
        def look():
            return hashlib.sha256(self.browser.screenshot()).digest()

        if not until_still(look, seconds, 0.2):
            fail("timed out waiting for the page to be still")

    def js(self, script, *args):
        return self.browser.js(script, *args)


def whole_screen(page):
    """The design area as drawn, for telling that a screen changed."""
    return page.signature(page.region((0, 0), AREA))


class Drill:
    """'Componi il 10 (1)': where its parts are below the menu bar."""

    def __init__(self, page, menu_bar, ear):
        self.page = page
        self.menu_bar = menu_bar
        self.ear = ear

    def below_bar(self, point):
        return point[0], point[1] + self.menu_bar

    def counters(self):
        x, y = COUNTERS
        return self.page.signature(self.page.region((x - 2, y + self.menu_bar - 6), (70, 105)))

    def face(self):
        region = self.page.region((490, 0), (140, 140))
        tongue = self.page.count_colour(region, FACE_TONGUE)
        tear = self.page.count_colour(region, FACE_TEAR)
        tongue, tear = tongue >= 4, tear >= 4
        if tongue and tear:
            return "both"
        return "laughing" if tongue else "sad" if tear else "none"

    def pad_key(self, key):
        """The number pad's keys, 64 pixels square and 72 apart from 40,380 of
        the client area: 1 to 5 and "Cancella", then 6 to 0 and "Invio"."""
        if key == "Invio":
            return self.below_bar((40 + 5 * 72 + 68, 380 + 72 + 32))
        index = 9 if key == "0" else int(key) - 1
        return self.below_bar((40 + index % 5 * 72 + 32, 380 + index // 5 * 72 + 32))

    def answer(self, number):
        if self.ear:
            self.ear.mark()
        before = self.counters()
        if self.page.touch:
            for key in list(str(number)) + ["Invio"]:
                self.page.tap(self.pad_key(key))
        else:
            self.page.keys(f"{number}\n")
        within(10, f"the answer {number} to be judged", lambda: self.counters() != before)


class Ear:
    """The sink Chromium plays into, recorded as 16-bit mono at 44100 Hz
    (tests/support/pulse_server.sh), and the cues the program asked the page for."""

    RATE = 44100

    def __init__(self, page, recording):
        self.page = page
        self.recording = recording
        self.mark()
        page.js("""
            window.cuesAsked = [];
            const suona = numbrilloSuoni.suona;
            numbrilloSuoni.suona = (name) => { cuesAsked.push(name); suona(name); };
        """)

    def mark(self):
        self.start = os.path.getsize(self.recording)
        self.asked = self.page.js("return window.cuesAsked ? cuesAsked.length : 0")

    def samples(self):
        with open(self.recording, "rb") as f:
            f.seek(self.start)
            data = f.read()
        data = data[:len(data) // 2 * 2]
        return [abs(v) / 32768 for v in memoryview(data).cast("h")]

    def heard(self, cue, alert=False):
        """The cue (or, with `alert`, the page's alert sound in its place) was
        asked for since the mark and reached the sink: louder than 5 % of full
        scale, and shaped as a decaying cue or as the alert's steady tone."""
        asked = within(5, f"the page asked to play {cue}", lambda: self.page.js(
            "return cuesAsked.slice(arguments[0])", self.asked))
        if not asked[-1].startswith(cue):
            fail(f"expected the cue {cue}, the page was asked for {asked}")
        within(5, f"{cue} heard on the sink", lambda: max(self.samples(), default=0) > 0.05)
        time.sleep(0.8)
        loud = [s for s in self.samples() if s > 0.02]
        peak = max(loud)
        # A square wave stays at its peak; a bell's decay leaves most samples lower.
        steady = sum(1 for s in loud if s > 0.8 * peak) / len(loud)
        span = len(loud) / self.RATE
        print(f"heard {cue}: peak {peak:.2f}, {span:.2f} s above 2 %, steady {steady:.2f}")
        if alert != (steady > 0.6):
            fail(f"{cue} sounded like {'the alert' if steady > 0.6 else 'a cue'}")
        self.mark()


def accessible(page):
    """What the page gives a screen reader: (role, name, description) of every
    node of Chromium's accessibility tree; None in the engines whose drivers
    do not show it."""
    if page.browser.name != "Chromium":
        return None
    tree = page.browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value") or "",
             n.get("description", {}).get("value") or "")
            for n in tree["nodes"] if not n.get("ignored")]


def heard(page):
    """The words the page last gave its screen reader to say: its live
    region, as Chromium's accessibility tree holds it, or as the page holds it
    elsewhere."""
    nodes = accessible(page)
    if nodes is None:
        return page.js("return document.getElementById('annunci').textContent")
    return " ".join(name for role, name, _ in nodes if role == "StaticText" and name.strip())


def hears(page, words):
    """Waits until the screen reader has been given `words`."""
    try:
        within(5, f"the screen reader told {words!r}", lambda: words in heard(page))
    except AssertionError:
        fail(f"the screen reader was told {heard(page)!r}, not {words!r}")


def focused_control(page):
    """The control the page tells its screen reader has the focus, as (role,
    name, description)."""
    return page.js("""
        const id = document.getElementById('schermo').getAttribute('aria-activedescendant');
        const e = id && document.getElementById(id);
        return e ? [e.getAttribute('role'), e.getAttribute('aria-label'),
                    e.getAttribute('aria-description') || ''] : null;""")


def message_box_buttons(page):
    """The message box's buttons, "Sì" and "No" (or its one "OK" as the
    second), found on the page: Qt's page draws a box with a title bar of its
    own colour; below it the box's face runs down to the button row."""
    shot = page.shot()
    # Within the canvas: the browser draws its own notes over the page.
    d = page.dpr()
    left, top, canvas_width, canvas_height = page.canvas_rect()
    canvas = (f"{round(canvas_width * d)}x{round(canvas_height * d)}"
              f"+{round(left * d)}+{round(top * d)}")
    # In device pixels: what is 1 layout pixel on the canvas. The bar is
    # looked for in layout pixels, picked (not blended) from the device's.
    unit = page.scale() * d
    if not unit:
        return None  # no canvas on view: the program has ended
    out = subprocess.run(["convert", shot, "-crop", canvas, "+repage",
                          "-sample", f"{100 / unit}%", "-fuzz", "3%",
                          "-fill", "black", "+opaque",
                          TITLE_BAR, "-fill", "white", "-opaque", TITLE_BAR,
                          # The whole bar, across its title and its close
                          # button, and only a long bar: the icons hold some
                          # of its blue.
                          "-morphology", "Close", "Rectangle:80x1",
                          "-morphology", "Open", "Rectangle:100x2",
                          "-format", "%@", "info:"], capture_output=True, text=True)
    bar = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out.stdout.strip())
    if not bar or bar.group(1) == "0":
        return None
    width, height, x, y = (round(int(v) * unit) for v in bar.groups())
    x, y = x + round(left * d), y + round(top * d)
    # Then its exact edges, in device pixels, in a band around it where only
    # the bar is of its colour.
    margin = math.ceil(unit) * 2
    out = subprocess.run(["convert", shot, "-crop",
                          f"{width + 2 * margin}x{height + 2 * margin}+{x - margin}+{y - margin}",
                          "+repage", "-fuzz", "3%", "-fill", "black", "+opaque", TITLE_BAR,
                          "-fill", "white", "-opaque", TITLE_BAR, "-format", "%@", "info:"],
                         capture_output=True, text=True)
    exact = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out.stdout.strip())
    if exact and exact.group(1) != "0":
        width, height, dx, dy = (int(v) for v in exact.groups())
        x, y = x - margin + dx, y - margin + dy
    # One column of the box's face, inside its right edge (right of its
    # buttons), from the title bar down to the box's lower edge.
    d = page.dpr()
    k = page.scale()
    column = subprocess.run(["convert", shot, "-crop",
                             f"1x2000+{x + width - round(3 * d * k)}+{y + height}",
                             "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    face = bytes.fromhex(BOX_FACE[1:])
    bottom = y + height
    for i in range(0, len(column) - 2, 3):
        if column[i:i + 3] != face and i > 30:
            break
        bottom = y + height + i // 3
    # Right-aligned in the box's last row: "Sì" then "No", 80 by 24 at scale 1.
    row = (bottom / d - 11 * k - 12 * k - top) / k
    right = ((x + width) / d - 11 * k - left) / k
    return (right - 40 - 6 - 80, row), (right - 40, row)


def open_question(page, point):
    page.tap(point)
    time.sleep(0.5)
    page.still()
    return within(5, "a message box", lambda: message_box_buttons(page))


def answer_question(page, buttons, yes, only_button=False, pointer=False):
    if page.touch or pointer:
        page.tap(buttons[1] if only_button or not yes else buttons[0])
    elif yes:
        # The box's own keys: Enter for its default, "Sì", Escape for "No".
        page.keys("\n")
    elif page.browser.name != "Chromium":
        # Firefox and WebKit keep Escape for leaving their full screen: Tab to
        # "No", then Enter.
        page.keys("\ue004\n")
    else:
        page.keys("\ue00c")
    time.sleep(0.3)
    page.still()
    within(5, "the message box to close", lambda: message_box_buttons(page) is None)


GUIDE_TITLE = "Guida per l'insegnante – Numbrillo"


def open_guide(page):
    """The teacher's guide, as the ended page's link opens it: its title, and
    every picture of it loaded (from the files kept, with no network)."""
    links = page.js("return ['attesa', 'fine'].map(id => { const a ="
                    " document.querySelector('#' + id + ' a'); return a &&"
                    " [a.getAttribute('href'), a.textContent]; })")
    for where, link in zip(("loading", "ended"), links):
        if link != ["guida/index.html", "Guida per l'insegnante"]:
            fail(f"the {where} page's link to the guide is {link}")
    x, y = page.js("const r = document.querySelector('#fine a').getBoundingClientRect();"
                   "return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];")
    page.browser.click(x, y, page.touch)
    within(20, "the guide opened from the ended page", lambda: page.js(
        "return document.readyState === 'complete' && document.title") == GUIDE_TITLE)
    pictures = page.js("return [...document.images].map(i => [i.getAttribute('src'),"
                       " i.complete && i.naturalWidth > 0])")
    missing = [src for src, shown in pictures if not shown]
    if len(pictures) < 8 or missing:
        fail(f"the guide shows {len(pictures)} pictures, of which not loaded: {missing}")
    print(f"the guide opened from the ended page, {len(pictures)} pictures shown")


def scenario(site, work, browser, touch, offline):
    browser = browser(work, scale=2 if touch else 1)
    page = Page(browser, work, touch)
    print(f"{browser.name}, {'a finger' if touch else 'mouse and keys'}"
          f"{', the network cut after the first visit' if offline else ''}")
    try:
        start = time.monotonic()
        browser.get(site.url)
        if offline:
            # The page keeps its files once the title is on view: then the
            # server goes, and the page comes back from what it kept.
            def kept():
                return page.js("return caches.keys().then(keys => keys.length ?"
                               " caches.open(keys[0]).then(c => c.keys()).then(r => r.length) : 0)")

            within(60, "the page's files kept", lambda: kept() >= 15)
            kept = kept()
            site.stop()
            print(f"offline: server stopped ({kept} files kept)")
            start = time.monotonic()
            browser.refresh()
        within(60, "the title screen", lambda: page.js(
            "return !document.getElementById('schermo').hidden"))
        page.still()
        print(f"title drawn {time.monotonic() - start:.1f} s after navigation, "
              f"scale {page.scale():.3f}")
        canvas = page.js("const c = document.getElementById('schermo');"
                         "return [c.width, c.getBoundingClientRect().width, devicePixelRatio];")
        if abs(canvas[0] - canvas[1] * canvas[2]) > 1:
            fail(f"the canvas is not drawn at the screen's resolution: {canvas}")

        page.tap(AVVIO)
        within(5, "the browser's full screen on the first gesture",
               lambda: page.js("return document.fullscreenElement !== null"))
        time.sleep(0.5)
        page.still()
        ear = Ear(page, ARGS.recording)

        page.tap(MENU_COMPONI_10_1)
        time.sleep(0.5)
        page.still()
        drill = Drill(page, MENU_BAR, ear)
        page.tap(drill.below_bar(FORM1_TEXT1))
        time.sleep(0.3)
        wrong = 99 if touch else -1
        drill.answer(wrong)
        if drill.face() != "sad":
            fail(f"a wrong answer did not show the sad face alone: {drill.face()}")
        # What a screen reader is given: the outcome, the counts and what
        # comes next, and the focus on the answer box by its question.
        hears(page, "Risposta sbagliata. Esatti 0, Errati 1. Riprova.")
        role, name, _ = focused_control(page)
        if not touch and (role != "textbox" or not name.endswith(" quanto fa 10?")):
            fail(f"the screen reader is told the focus is on {role} {name!r}")
        # In the finger's run the wrong answer's file is missing on the server.
        ear.heard("no.wav", alert=touch)
        for n in range(11):
            drill.answer(n)
            face = drill.face()
            if face == "laughing":
                print(f"right answer: {n}")
                break
            if face != "sad":
                fail(f"after {n} the icons show: {face}")
        else:
            fail("no answer from 0 to 10 was taken as right")
        ear.heard("si")
        hears(page, "Risposta esatta. Esatti 1,")

        if touch:
            # A newer cue cuts off the one playing: a long cue, then at once the
            # short alert, then silence.
            ear.mark()
            page.js("numbrilloSuoni.suona('si1.wav');"
                    "setTimeout(() => numbrilloSuoni.suona('no.wav'), 100);")
            time.sleep(1.5)
            loud = [i for i, v in enumerate(ear.samples()) if v > 0.02]
            span = (loud[-1] - loud[0]) / Ear.RATE if loud else 0
            print(f"a cue cut off by the next: {span:.2f} s of sound")
            if not 0.15 < span < 0.4:
                fail(f"a cue and the alert after it sounded for {span:.2f} s")

        # Leaving the full screen: the next gesture, on an empty part of the
        # screen, takes it again. (Not in Firefox here: on an X server with no
        # window manager its full screen only hides its toolbars, and Qt's page
        # then misplaces the clicks after the second change.)
        if browser.name == "Chromium":
            page.js("return document.exitFullscreen()")
            within(5, "the full screen left", lambda: page.js(
                "return document.fullscreenElement === null"))
            page.still()
            page.tap(EMPTY)
            within(5, "the full screen again", lambda: page.js(
                "return document.fullscreenElement !== null"))
            time.sleep(0.5)
            page.still()

        # The about box from the menu bar; once it is closed, the answer box
        # has the keys again.
        buttons = open_question(page, MENU_INFORMAZIONI)
        answer_question(page, buttons, yes=True, only_button=True, pointer=True)
        time.sleep(0.5)
        page.still()
        drill.answer(wrong)
        if drill.face() != "sad":
            fail("after the about box, the drill did not take an answer")

        # "Vuoi tornare al menù?": No keeps the drill, Sì goes back to the menu.
        # A second "Esci" behind the open box asks nothing more: once it is
        # answered, no box is left.
        before = drill.counters()
        buttons = open_question(page, drill.below_bar(FORM1_ESCI))
        if focused_control(page) != ["button", "Sì", "Vuoi tornare al menù?"]:
            fail(f"with the question open the screen reader is told {focused_control(page)}")
        page.tap(drill.below_bar(FORM1_ESCI))
        time.sleep(0.3)
        answer_question(page, buttons, yes=False)
        time.sleep(0.5)
        page.still()
        if drill.counters() != before or drill.face() != "sad":
            fail("after No, the drill is not as it was")
        buttons = open_question(page, drill.below_bar(FORM1_ESCI))
        answer_question(page, buttons, yes=True)
        time.sleep(0.5)
        page.still()

        buttons = open_question(page, MENU_ESCI)
        answer_question(page, buttons, yes=True)
        within(10, "the ended page", lambda: page.js(
            "return !document.getElementById('fine').hidden"
            " && document.getElementById('schermo').hidden"))
        text = page.js("return document.getElementById('fine').innerText")
        if "Numbrillo è terminato." not in text or "Ricomincia" not in text:
            fail("the ended page says: " + text)
        within(5, "the full screen left at the end", lambda: page.js(
            "return document.fullscreenElement === null"))
        print("ended page shown")
        open_guide(page)
    except Exception:
        if ARGS.shot_on_failure:
            try:
                with open(ARGS.shot_on_failure, "wb") as out:
                    out.write(browser.screenshot())
            except Exception as error:  # the page may be gone with the browser
                print(f"no picture of the failure: {error}", file=sys.stderr)
        for message in browser.log()[-20:]:
            print("browser:", message, file=sys.stderr)
        raise
    finally:
        browser.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--browser", choices=("chromium", "firefox", "webkit"),
                        default="chromium")
    parser.add_argument("--touch", action="store_true")
    parser.add_argument("--offline", action="store_true")
    parser.add_argument("--recording", required=True)
    parser.add_argument("--shot-on-failure")
    global ARGS
    ARGS = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        site = Site(os.path.abspath(ARGS.site),
                    missing={"/suoni/no.wav"} if ARGS.touch else set())
        try:
            browser = {"chromium": ChromiumBrowser, "firefox": FirefoxBrowser,
                       "webkit": WebKitBrowser}[ARGS.browser]
            scenario(site, work, browser, ARGS.touch, ARGS.offline)
        finally:
            if site.thread.is_alive():
                site.stop()
    print("PASS")


if __name__ == "__main__":
    main()
