"""The page driver of the browser tests and the benchmark: the page served
from this machine, the browsers that open it (Chromium and WebKit through
their drivers, Firefox ESR through Marionette), and the program in the page
as a pupil plays it, in the page's CSS pixels at whatever scale it is drawn."""

import functools
import hashlib
import http.server
import math
import os
import re
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

from controls import centre, place
from still import until_still

# The design area, in layout pixels, as the program lays it out.
AREA = place("FormAvvio", "window")[2:]
# The face icons' colours that only the laughing face (its tongue) and only the
# sad face (its tear) have.
FACE_TONGUE = "#FF7A8A"
FACE_TEAR = "#5CC0FF"
# The title bar Qt's page draws on a message box, and the box's face.
TITLE_BAR = "#308CC6"
BOX_FACE = "#EFEFEF"

# The controls the tests press, in layout pixels of the window's inside.
AVVIO = centre("FormAvvio", "BottoneAvvio")
MENU_ESCI = centre("FormMenu", "Command1")
MENU_COMPONI_10_1 = centre("FormMenu", "Command2")
FORM1_TEXT1 = centre("Form1", "Text1")
FORM1_ESCI = centre("Form1", "BottoneEsci")
MENU_INFORMAZIONI = centre("Form1", "MenuInformazioni")
# The exercise screens' menu bar, above their client area.
MENU_BAR = place("Form1", "menuBar")[3]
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


# Each browser the page is tried in, by the name its tests are given.
BROWSERS = {"chromium": ChromiumBrowser, "firefox": FirefoxBrowser, "webkit": WebKitBrowser}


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
    """'Componi il 10 (1)' in the page: its counters, its face icons and its
    number pad."""

    def __init__(self, page, ear):
        self.page = page
        self.ear = ear

    def counters(self):
        x, y, _, _ = place("Form1", "EtichettaEsatti")
        return self.page.signature(self.page.region((x - 2, y - 5), (70, 105)))

    def face(self):
        region = self.page.region((490, 0), (140, 140))
        tongue = self.page.count_colour(region, FACE_TONGUE)
        tear = self.page.count_colour(region, FACE_TEAR)
        tongue, tear = tongue >= 4, tear >= 4
        if tongue and tear:
            return "both"
        return "laughing" if tongue else "sad" if tear else "none"

    def pad_key(self, key):
        """The number pad's key of a digit or "Invio"."""
        return centre("Form1", "Tasto" + key)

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
