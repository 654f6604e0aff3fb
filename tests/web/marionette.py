"""Firefox ESR, headless or on a private Xvfb, driven through its own
Marionette protocol with nothing but Debian's firefox-esr and the standard
library (Debian has no geckodriver).

    with Firefox(width=1024, height=768) as ff:
        ff.navigate("http://127.0.0.1:8000/")
        ff.click(100, 200)             # viewport CSS pixels
        ff.tap(100, 200)               # a finger (touch pointer)
        ff.send_keys("12\\n")
        ff.execute_script("return arguments[0] + 1", [41])   # -> 42
        png = ff.screenshot_png()      # the viewport only

Run this file to check it on a small local page: python3 marionette.py
"""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import zlib

FIREFOX = "firefox-esr"

# WebDriver's codes for the keys send_keys needs by name.
ENTER = "\ue007"
ESCAPE = "\ue00c"
BACKSPACE = "\ue003"
TAB = "\ue004"

# The network here refuses outside hosts, so every service that would call
# home is switched off or pointed at a closed local port: no waits, no noise.
NOWHERE = "http://127.0.0.1:9/"
PREFS = {
    # First run, start page, session restore.
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "about:blank",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
    "browser.sessionstore.resume_from_crash": False,
    "toolkit.startup.max_resumed_crashes": -1,
    "browser.tabs.warnOnClose": False,
    "browser.warnOnQuit": False,
    "datareporting.policy.firstRunURL": "",
    # Updates of the browser, its add-ons, search engines, plugins.
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.blocklist.enabled": False,
    "browser.search.update": False,
    "media.gmp-manager.url": NOWHERE,
    "media.gmp-gmpopenh264.enabled": False,
    "media.gmp-widevinecdm.enabled": False,
    # Telemetry and studies.
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.server": NOWHERE,
    "toolkit.telemetry.newProfilePing.enabled": False,
    "toolkit.telemetry.shutdownPingSender.enabled": False,
    "toolkit.telemetry.firstShutdownPing.enabled": False,
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.discovery.enabled": False,
    "nimbus.rollouts.enabled": False,
    "datareporting.usage.uploadEnabled": False,
    # Background network.
    "services.settings.server": NOWHERE,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.trr.mode": 5,
    "security.OCSP.enabled": 0,
    "security.remote_settings.crlite_filters.enabled": False,
    "security.remote_settings.intermediates.enabled": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "geo.provider.network.url": "",
    "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.topsites": False,
    "browser.newtabpage.activity-stream.feeds.section.topstories": False,
    "browser.newtabpage.activity-stream.feeds.snippets": False,
    "browser.topsites.contile.enabled": False,
    "extensions.pocket.enabled": False,
    "identity.fxaccounts.enabled": False,
    "dom.push.connection.enabled": False,
    "dom.push.serverURL": NOWHERE,
    # A page's full screen without the browser's slide-in and warning.
    "full-screen-api.transition-duration.enter": "0 0",
    "full-screen-api.transition-duration.leave": "0 0",
    "full-screen-api.warning.timeout": 0,
    # Pages see TouchEvent as on a tablet (Linux without a touch screen
    # would otherwise hide it), so a touch pointer yields touchstart/touchend.
    "dom.w3c_touch_events.enabled": 1,
}


class MarionetteError(Exception):
    """An error reply: `error` is WebDriver's code, e.g. "no such element"."""

    def __init__(self, command, error, message):
        super().__init__(f"{command}: {error}: {message}")
        self.error = error


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def prefs_js(prefs):
    return "".join(f'user_pref("{k}", {json.dumps(v)});\n'
                   for k, v in prefs.items())


def start_xvfb(width, height):
    """A private Xvfb of the given size: its process and its display."""
    # -displayfd lets Xvfb pick a free display and tell us which.
    read_end, write_end = os.pipe()
    process = None
    try:
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
             "-screen", "0", f"{width}x{height}x24"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        write_end = None
        with os.fdopen(read_end) as pipe:
            read_end = None
            display = pipe.readline().strip()
    finally:
        for fd in (read_end, write_end):
            if fd is not None:
                os.close(fd)
    if not display:
        if process is not None:
            process.kill()
        raise RuntimeError("Xvfb did not start")
    return process, ":" + display


class Firefox:
    """One Firefox with a fresh profile and one Marionette session.

    width, height: the viewport (the page's innerWidth and innerHeight), in
    CSS pixels; the window is grown by the browser's own toolbars to get it.
    The screen is the viewport's size too, so headless a page's full screen
    keeps the layout it had.
    xvfb: run on a private Xvfb instead of --headless. Headless Firefox on
    Linux has no GL at all (its GL probe wants an X server), so WebGL needs
    this; Mesa's llvmpipe then renders it. With no window manager there, a
    page's full screen only hides the toolbars: the viewport grows by them.
    """

    def __init__(self, width=1024, height=768, xvfb=False, prefs=None,
                 args=(), binary=FIREFOX, start_timeout=60, log=None):
        self.profile = tempfile.mkdtemp(prefix="marionette-profile-")
        self.port = free_port()
        self.xvfb = None
        self._sock = None
        self._buf = b""
        self._msgid = 0
        self.proc = None
        all_prefs = dict(PREFS, **(prefs or {}))
        all_prefs["marionette.port"] = self.port
        with open(os.path.join(self.profile, "prefs.js"), "w") as f:
            f.write(prefs_js(all_prefs))
        # No crash reporter: a crash should end the run, not wait on a
        # dialog nobody sees.
        env = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1")
        command = [binary, "--marionette", "--no-remote",
                   "--profile", self.profile,
                   "--width", str(width), "--height", str(height), *args]
        started = time.monotonic()
        try:
            if xvfb:
                env["DISPLAY"] = self._start_xvfb(width, height)
            else:
                command.insert(1, "--headless")
                env.update(MOZ_HEADLESS_WIDTH=str(width),
                           MOZ_HEADLESS_HEIGHT=str(height))
            self.proc = subprocess.Popen(
                command + ["about:blank"], stdin=subprocess.DEVNULL,
                stdout=log or subprocess.DEVNULL, stderr=subprocess.STDOUT,
                env=env)
            self._connect(start_timeout)
            self.session = self._command("WebDriver:NewSession", {
                "acceptInsecureCerts": True,
                "timeouts": {"script": 30000, "pageLoad": 60000,
                             "implicit": 0},
            })
            self.capabilities = self.session["capabilities"]
            self.start_seconds = time.monotonic() - started
            self.set_viewport(width, height)
        except BaseException:
            self.quit()
            raise

    def _start_xvfb(self, width, height):
        self.xvfb, display = start_xvfb(width, height)
        return display

    # The wire: "len:json" both ways, len in bytes.

    def _connect(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            if self.proc.poll() is not None:
                raise RuntimeError(
                    f"firefox exited with {self.proc.returncode} at start")
            try:
                self._sock = socket.create_connection(
                    ("127.0.0.1", self.port), timeout=1)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError(
                        f"no Marionette on port {self.port} "
                        f"after {timeout} s")
                time.sleep(0.1)
        self._sock.settimeout(120)
        hello = self._read()
        if hello.get("marionetteProtocol") != 3:
            raise RuntimeError(f"unexpected Marionette handshake {hello}")

    def _read(self):
        while b":" not in self._buf:
            self._recv()
        head, self._buf = self._buf.split(b":", 1)
        size = int(head)
        while len(self._buf) < size:
            self._recv()
        body, self._buf = self._buf[:size], self._buf[size:]
        return json.loads(body)

    def _recv(self):
        chunk = self._sock.recv(65536)
        if not chunk:
            raise ConnectionError("Marionette closed the connection")
        self._buf += chunk

    def _command(self, name, params=None):
        self._msgid += 1
        data = json.dumps([0, self._msgid, name, params or {}]).encode()
        self._sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self._read()
            if reply[0] == 1 and reply[1] == self._msgid:
                break
        _, _, error, result = reply
        if error:
            raise MarionetteError(name, error.get("error"),
                                  error.get("message"))
        return result

    # The session.

    def navigate(self, url):
        self._command("WebDriver:Navigate", {"url": url})

    def execute_script(self, script, args=()):
        """Runs `script` as a function body in the page: arguments[i] are
        `args`, `return` gives the value (a returned promise is awaited)."""
        result = self._command("WebDriver:ExecuteScript",
                               {"script": script, "args": list(args)})
        return result["value"]

    def screenshot_png(self):
        """The viewport as it is shown, in device pixels; the rest of a
        longer page is not included."""
        result = self._command("WebDriver:TakeScreenshot", {"full": False})
        return base64.b64decode(result["value"])

    def set_viewport(self, width, height, exact=False):
        """The page's own size, in CSS pixels, made `width` by `height` (with
        `exact`, or an error; else as near as one try gets)."""
        # The window includes the browser's toolbars even headless, and
        # their size is known only once the window has taken a size: grow it
        # by what is missing until the page has its size.
        for _ in range(5 if exact else 1):
            inner = self._settled_inner()
            if inner == [width, height]:
                return
            rect = self._command("WebDriver:GetWindowRect")
            self._command("WebDriver:SetWindowRect", {
                "width": rect["width"] + width - inner[0],
                "height": rect["height"] + height - inner[1]})
        if exact and self._settled_inner() != [width, height]:
            raise MarionetteError("WebDriver:SetWindowRect", "unable to set window size",
                                  f"the page is {self._settled_inner()}, not {[width, height]}")

    def _settled_inner(self):
        # A resize reaches the page a few frames later: the same size twice.
        last = None
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            inner = self.execute_script(
                "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame("
                "() => r([window.innerWidth, window.innerHeight]))))")
            if inner == last:
                return inner
            last = inner
        return last

    def perform_actions(self, actions):
        """W3C action sequences, as for WebDriver's Perform Actions."""
        self._command("WebDriver:PerformActions", {"actions": actions})

    def release_actions(self):
        self._command("WebDriver:ReleaseActions")

    def click(self, x, y):
        self.perform_actions([_pointer("mouse", "mouse", x, y)])

    def tap(self, x, y):
        self.perform_actions([_pointer("finger", "touch", x, y)])

    def drag(self, start, end, touch=False):
        """A press at `start`, moved in steps to `end`, released there."""
        kind = "touch" if touch else "mouse"
        moves = [{"type": "pointerMove", "x": round(start[0] + (end[0] - start[0]) * i / 8),
                  "y": round(start[1] + (end[1] - start[1]) * i / 8),
                  "origin": "viewport", "duration": 20} for i in range(1, 9)]
        self.perform_actions([{
            "type": "pointer", "id": "finger" if touch else "mouse",
            "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "x": round(start[0]), "y": round(start[1]),
                         "origin": "viewport", "duration": 0},
                        {"type": "pointerDown", "button": 0}] + moves
            + [{"type": "pointerUp", "button": 0}]}])

    def send_keys(self, text):
        keys = []
        for ch in text:
            ch = ENTER if ch == "\n" else ch
            keys += [{"type": "keyDown", "value": ch},
                     {"type": "keyUp", "value": ch}]
        self.perform_actions([{"type": "key", "id": "keyboard",
                               "actions": keys}])

    def quit(self):
        """Ends Firefox (politely, then not) and removes its profile."""
        if self._sock is not None:
            try:
                self._command("Marionette:Quit", {"flags": ["eForceQuit"]})
            except (OSError, MarionetteError):
                pass
            self._sock.close()
            self._sock = None
        if self.proc is not None and self.proc.poll() is None:
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.quit()


def _pointer(source_id, pointer_type, x, y):
    return {"type": "pointer", "id": source_id,
            "parameters": {"pointerType": pointer_type},
            "actions": [
                {"type": "pointerMove", "x": round(x), "y": round(y),
                 "origin": "viewport", "duration": 0},
                {"type": "pointerDown", "button": 0},
                {"type": "pointerUp", "button": 0}]}


PAGE = """<!doctype html>
<meta charset="utf-8">
<title>marionette check</title>
<style>
  html, body { margin: 0; height: 100%; background: #fff; }
  #box { position: absolute; left: 100px; top: 100px; width: 200px;
         height: 100px; background: rgb(255, 0, 0); }
  input { position: absolute; left: 100px; top: 300px; }
</style>
<div id="box"></div>
<input id="field">
<script>
  window.seen = [];
  const note = (e) => seen.push([e.type, e.pointerType || e.key ||
      (e.touches ? e.changedTouches.length : null),
      Math.round(e.clientX ?? (e.changedTouches ? e.changedTouches[0].clientX : -1)),
      Math.round(e.clientY ?? (e.changedTouches ? e.changedTouches[0].clientY : -1))]);
  for (const t of ["pointerdown", "pointerup", "click", "keydown",
                   "touchstart", "touchend"])
    addEventListener(t, note, true);
  // The full screen request needs a user's gesture: only a click may ask.
  window.fullscreen = "not asked";
  document.getElementById("box").addEventListener("click", () => {
    if (fullscreen !== "not asked") return;
    fullscreen = "pending";
    document.documentElement.requestFullscreen().then(
      () => { fullscreen = "resolved"; },
      (e) => { fullscreen = "rejected: " + e.name + ": " + e.message; });
  });
</script>
"""


WEBGL2 = """
    const canvas = document.createElement('canvas');
    let why = '';
    canvas.addEventListener('webglcontextcreationerror',
                            (e) => { why = e.statusMessage; });
    const gl = canvas.getContext('webgl2');
    if (!gl) return 'null (' + why.replace(/\\s+/g, ' ').trim() + ')';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(gl.VERSION) + ', ' +
        gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
"""


def _check(url, xvfb):
    with Firefox(width=1024, height=768, xvfb=xvfb) as ff:
        print(f"{'Xvfb' if xvfb else 'headless'}: "
              f"{ff.capabilities['browserName']} "
              f"{ff.capabilities['browserVersion']}, "
              f"up in {ff.start_seconds:.1f} s")
        ff.navigate(url)
        size = ff.execute_script("return [innerWidth, innerHeight]")
        assert size == [1024, 768], size
        assert ff.execute_script("return arguments[0] + arguments[1].n",
                                 [40, {"n": 2}]) == 42
        assert ff.execute_script(
            "return new Promise(r => setTimeout(() => r('later'), 50))"
        ) == "later"

        ff.click(150, 310)
        ff.send_keys("12\n")
        ff.send_keys(ESCAPE)
        assert ff.execute_script(
            "return document.getElementById('field').value") == "12"
        ff.click(150, 150)
        print("  full screen from a click:", ff.execute_script(
            "return new Promise(r => setTimeout(() => r([fullscreen,"
            " !!document.fullscreenElement, innerWidth, innerHeight]),"
            " 300))"))
        ff.send_keys(ESCAPE)
        print("  full screen after Escape:", ff.execute_script(
            "return !!document.fullscreenElement"))
        ff.tap(200, 120)
        ff.release_actions()
        seen = ff.execute_script("return seen")
        for event in ("pointerdown", "click"):
            assert [event, "mouse", 150, 310] in seen, seen
        keys = [e[1] for e in seen if e[0] == "keydown"]
        assert keys[:4] == ["1", "2", "Enter", "Escape"], keys
        print("  keys seen:", keys)
        for event in ("pointerdown", "pointerup", "click"):
            assert [event, "touch", 200, 120] in seen, seen
        for event in ("touchstart", "touchend"):
            assert [event, 1, 200, 120] in seen, seen
        print("  tap seen:", [e for e in seen if e[1] in ("touch", 1)])

        print("  webgl2:", ff.execute_script(WEBGL2))
        print("  navigator.serviceWorker:", ff.execute_script(
            "return String(navigator.serviceWorker)"))

        png = ff.screenshot_png()
        assert png.startswith(b"\x89PNG\r\n\x1a\n"), png[:8]
        shot = struct.unpack(">II", png[16:24])
        print(f"  screenshot {shot[0]}x{shot[1]}")
        assert shot == (1024, 768), shot
        # The red box where the page put it, white around it.
        assert _pixel(png, 150, 150)[:3] == (255, 0, 0)
        assert _pixel(png, 50, 50)[:3] == (255, 255, 255)


def _self_check():
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    root = tempfile.mkdtemp(prefix="marionette-page-")
    with open(os.path.join(root, "index.html"), "w") as f:
        f.write(PAGE)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    try:
        _check(url, xvfb=False)
        if shutil.which("Xvfb"):
            _check(url, xvfb=True)
        print("PASS")
    finally:
        server.shutdown()
        shutil.rmtree(root, ignore_errors=True)


def _pixel(png, x, y):
    """One pixel of an 8-bit RGB(A) non-interlaced PNG, enough for a check."""
    pos, data, = 8, b""
    while pos < len(png):
        size = int.from_bytes(png[pos:pos + 4], "big")
        kind, body = png[pos + 4:pos + 8], png[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, depth, colour = int.from_bytes(body[:4], "big"), body[8], body[9]
            assert depth == 8 and colour in (2, 6), (depth, colour)
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            data += body
        pos += 12 + size
    raw = zlib.decompress(data)
    stride = width * bpp
    prev = bytearray(stride)
    for row in range(y + 1):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        prev = line
    return tuple(prev[x * bpp:(x + 1) * bpp])


if __name__ == "__main__":
    _self_check()
