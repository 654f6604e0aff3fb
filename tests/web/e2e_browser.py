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
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from browser_page import (AVVIO, BROWSERS, EMPTY, FORM1_ESCI, FORM1_TEXT1,  # noqa: E402
                          MENU_COMPONI_10_1, MENU_ESCI, MENU_INFORMAZIONI, Drill, Ear, Page, Site,
                          answer_question, fail, focused_control, hears, open_question, within)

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
        drill = Drill(page, ear)
        page.tap(FORM1_TEXT1)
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
        buttons = open_question(page, FORM1_ESCI)
        if focused_control(page) != ["button", "Sì", "Vuoi tornare al menù?"]:
            fail(f"with the question open the screen reader is told {focused_control(page)}")
        page.tap(FORM1_ESCI)
        time.sleep(0.3)
        answer_question(page, buttons, yes=False)
        time.sleep(0.5)
        page.still()
        if drill.counters() != before or drill.face() != "sad":
            fail("after No, the drill is not as it was")
        buttons = open_question(page, FORM1_ESCI)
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
    parser.add_argument("--browser", choices=BROWSERS, default="chromium")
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
            scenario(site, work, BROWSERS[ARGS.browser], ARGS.touch, ARGS.offline)
        finally:
            if site.thread.is_alive():
                site.stop()
    print("PASS")


if __name__ == "__main__":
    main()
