"""Numbrillo's page beside bare Qt programs built with the same Qt for the
browser, in headless Chromium, in one run:

- from navigation to the first frame drawn (the program's title screen, the
  bare label): each sample a new browser with an empty profile, as a teacher
  opening the link for the first time; the two pages alternate;
- from a key to the outcome drawn: Enter on "Componi il 10 (1)" (a wrong
  answer, an empty box: every press is judged and repaints) and Enter on the
  bare line edit, which flips its colour;
- what a browser downloads, compressed as a web server sends it: the
  program's .wasm and .js with gzip and with brotli, and the whole page with
  gzip, against the bare label's.

A frame is drawn when the page's WebGL context draws: a script the browser runs
before the page's own records those times and the keys' times.

Usage: bench_web.py SITE BARE_FOLDER [--rounds N] [--presses N] [--json FILE]
Reports; asserts no figure.
"""

import argparse
import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests")
sys.path.insert(0, os.path.join(TESTS, "support"))
from browser_page import AREA, MENU_COMPONI_10_1, AVVIO, chromium, within  # noqa: E402
from still import until_still  # noqa: E402

PROBE = """
(() => {
    window.__draws = [];
    window.__keys = [];
    const wrap = (proto) => {
        for (const name of ['drawArrays', 'drawElements']) {
            const original = proto[name];
            proto[name] = function (...args) {
                const now = performance.now();
                const last = __draws[__draws.length - 1];
                if (last === undefined || now - last > 1) __draws.push(now);
                return original.apply(this, args);
            };
        }
    };
    if (window.WebGLRenderingContext) wrap(WebGLRenderingContext.prototype);
    if (window.WebGL2RenderingContext) wrap(WebGL2RenderingContext.prototype);
    addEventListener('keydown', (e) => __keys.push(e.timeStamp), true);
})();
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def browser(work):
    driver = chromium(tempfile.mkdtemp(dir=work))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    return driver


def first_frame(work, url):
    driver = browser(work)
    try:
        driver.get(url)
        draw = within(60, "the first frame", lambda: driver.execute_script(
            "return __draws.length ? __draws[0] : null"), pause=0.02)
        return draw, driver
    except Exception:
        driver.quit()
        raise


def press_enter(driver, presses):
    """Enter, one press at a time: from the key to the next frame drawn."""
    from selenium.webdriver.common.action_chains import ActionChains
    times = []
    for _ in range(presses):
        drawn = driver.execute_script("return __draws.length")
        ActionChains(driver).send_keys("\ue007").perform()
        within(5, "the outcome drawn", lambda: driver.execute_script(
            "return __draws.length") > drawn, pause=0.01)
        time.sleep(0.12)
        key, draws = driver.execute_script("return [__keys[__keys.length - 1], __draws]")
        after = [d for d in draws if d >= key]
        times.append(after[0] - key)
    return times


def click_layout(driver, point):
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    left, top, width = driver.execute_script(
        "const r = document.getElementById('schermo').getBoundingClientRect();"
        "return [r.left, r.top, r.width];")
    k = width / AREA[0]
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(round(left + point[0] * k),
                                            round(top + point[1] * k)).click()
    actions.perform()


def settle(driver, quiet=0.4, limit=15):
    """Until no frame has been drawn for `quiet` seconds."""
    until_still(lambda: driver.execute_script("return __draws.length"), limit, quiet)


def download_size(folder, names, brotli=False):
    total = 0
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        if brotli:
            total += len(subprocess.run(["brotli", "-q", "11", "-c"], input=data,
                                        capture_output=True, check=True).stdout)
        else:
            total += len(gzip.compress(data, 9))
    return total


def summary(values):
    values = sorted(values)
    p99 = values[min(len(values) - 1, round(0.99 * (len(values) - 1)))]
    return statistics.median(values), p99


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("bare")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--presses", type=int, default=40)
    parser.add_argument("--json")
    args = parser.parse_args()

    site_server, site_url = serve(os.path.abspath(args.site))
    bare_server, bare_url = serve(os.path.abspath(args.bare))
    results = {}
    with tempfile.TemporaryDirectory() as work:
        program_first, bare_first = [], []
        for _ in range(args.rounds):
            for url, into in ((site_url, program_first), (bare_url + "bare_label.html", bare_first)):
                draw, driver = first_frame(work, url)
                driver.quit()
                into.append(draw)

        # Key to outcome: the drill, an empty box; the bare line edit.
        draw, driver = first_frame(work, site_url)
        try:
            settle(driver)
            click_layout(driver, AVVIO)
            settle(driver)
            click_layout(driver, MENU_COMPONI_10_1)
            settle(driver)
            program_keys = press_enter(driver, args.presses)
        finally:
            driver.quit()
        draw, driver = first_frame(work, bare_url + "bare_line_edit.html")
        try:
            settle(driver)
            bare_keys = press_enter(driver, args.presses)
        finally:
            driver.quit()

    # The program itself, the .wasm and the .js, as a server sends them; and
    # the whole page, sounds and icons included, against Qt's bare page.
    program = ["numbrillo.wasm", "numbrillo.js", "qtloader.js"]
    bare_program = ["bare_label.wasm", "bare_label.js", "qtloader.js"]
    page = [os.path.relpath(os.path.join(root, name), args.site)
            for root, _, names in os.walk(args.site) for name in names
            if not name.endswith((".zip", ".gz", ".br"))]
    downloads = [
        ("the .wasm and .js, gzip", "download_gzip_bytes", "ratio <= 1.1",
         download_size(args.site, program), download_size(args.bare, bare_program)),
        ("the .wasm and .js, brotli", "download_brotli_bytes", "-",
         download_size(args.site, program, brotli=True),
         download_size(args.bare, bare_program, brotli=True)),
        ("the whole page, gzip", "download_page_gzip_bytes", "< 8 MB",
         download_size(args.site, page),
         download_size(args.bare, bare_program + ["bare_label.html"])),
    ]
    site_server.shutdown()
    bare_server.shutdown()

    rows = [
        ("Navigation to the first frame drawn (ms)", program_first, bare_first, "ratio <= 1.1"),
        ("Enter to the outcome drawn (ms)", program_keys, bare_keys, "-"),
    ]
    print("| Figure | n | Numbrillo median / p99 | bare median / p99 | ratio median | Target |")
    print("|---|---|---|---|---|---|")
    for name, ours, bare, target in rows:
        m, p = summary(ours)
        bm, bp = summary(bare)
        print(f"| {name} | {len(ours)} | {m:.0f} / {p:.0f} | {bm:.0f} / {bp:.0f} | "
              f"{m / bm:.2f} | {target} |")
        results[name] = {"numbrillo": ours, "bare": bare}
    for what, key, target, ours, theirs in downloads:
        print(f"| Download, {what} (MB) | - | {ours / 1e6:.2f} | {theirs / 1e6:.2f} | "
              f"{ours / theirs:.2f} | {target} |")
        results[key] = {"numbrillo": ours, "bare": theirs}
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)


if __name__ == "__main__":
    main()
