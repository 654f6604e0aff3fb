"""A finger on mutter's screen, and the screen's pictures, for the touch test.

Opens a remote-desktop session of mutter (on the session bus of the
environment) with a screen cast of its monitor tied to it: touches go in
through the session's NotifyTouch* calls, whose coordinates are the stream's,
and the pictures come out of the stream through PipeWire. Then reads one
command a line on stdin and answers each with one line on stdout, "ok ..." or
"error ...":

  down SLOT X Y, move SLOT X Y, up SLOT   a finger put down, moved, lifted
  tap X Y                                 finger 0 down and up at once
  shot FILE                               the latest picture, as a PPM file
  settle SECONDS                          waits until two pictures a fifth of
                                          a second apart are the same

Prints "ready WIDTH HEIGHT" first, once the first picture is in.
"""

import hashlib
import os
import sys
import threading

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from still import until_still  # noqa: E402

RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
PROPERTIES = "org.freedesktop.DBus.Properties"
# How long apart two pictures must be the same to count as settled: mutter's
# animations send a frame every 16 ms while they run.
QUIET = 0.2


def fail(message):
    print("error " + message, flush=True)
    sys.exit(1)


class Remote:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.session = self.call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession",
                                 None, "(o)")[0]
        session_id = self.call(RD, self.session, PROPERTIES, "Get",
                               GLib.Variant("(ss)", (RD + ".Session", "SessionId")), "(v)")[0]
        cast = self.call(SC, "/org/gnome/Mutter/ScreenCast", SC, "CreateSession",
                         GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                   GLib.Variant("s", session_id)},)), "(o)")[0]
        # The primary monitor, without the pointer: only the program's
        # pictures change the frames.
        self.stream = self.call(SC, cast, SC + ".Session", "RecordMonitor",
                                GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})),
                                "(o)")[0]
        self.node = None
        loop = GLib.MainLoop()

        def added(_bus, _sender, _path, _interface, _signal, parameters):
            self.node = parameters.unpack()[0]
            loop.quit()

        self.bus.signal_subscribe(None, SC + ".Stream", "PipeWireStreamAdded", self.stream, None,
                                  Gio.DBusSignalFlags.NONE, added)
        self.call(RD, self.session, RD + ".Session", "Start")
        GLib.timeout_add_seconds(10, loop.quit)
        loop.run()
        if self.node is None:
            fail("mutter announced no PipeWire stream")

    def call(self, name, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(name, path, interface, method, args,
                                    GLib.VariantType(reply) if reply else None,
                                    Gio.DBusCallFlags.NONE, 10000, None)
        return result.unpack() if reply else None

    def touch(self, method, *args):
        signature = "(u)" if method == "NotifyTouchUp" else "(sudd)"
        values = args if method == "NotifyTouchUp" else (self.stream,) + args
        self.call(RD, self.session, RD + ".Session", method, GLib.Variant(signature, values))


class Pictures:
    """The stream's frames as RGB, the latest one kept with its digest."""

    def __init__(self, node):
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} always-copy=true ! videoconvert ! video/x-raw,format=RGB "
            "! appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false")
        self.lock = threading.Lock()
        self.frame = None
        self.digest = None
        self.arrived = threading.Event()
        self.pipeline.get_by_name("sink").connect("new-sample", self.sample)
        self.pipeline.set_state(Gst.State.PLAYING)

    def sample(self, sink):
        sample = sink.emit("pull-sample")
        caps = sample.get_caps().get_structure(0)
        width, height = caps.get_value("width"), caps.get_value("height")
        buffer = sample.get_buffer()
        ok, mapped = buffer.map(Gst.MapFlags.READ)
        if not ok:
            return Gst.FlowReturn.OK
        data = bytes(mapped.data)
        buffer.unmap(mapped)
        # GStreamer pads RGB rows to whole 32-bit words.
        stride = (width * 3 + 3) & ~3
        if stride != width * 3:
            data = b"".join(data[y * stride:y * stride + width * 3] for y in range(height))
        digest = hashlib.sha1(data).digest()
        with self.lock:
            self.digest = digest
            self.frame = (width, height, data)
        self.arrived.set()
        return Gst.FlowReturn.OK

    def latest(self):
        with self.lock:
            return self.frame

    def settle(self, seconds):
        def digest():
            with self.lock:
                return self.digest
        return until_still(digest, seconds, QUIET)


def main():
    remote = Remote()
    pictures = Pictures(remote.node)
    if not pictures.arrived.wait(10):
        fail("no picture came through PipeWire")
    width, height, _ = pictures.latest()
    print(f"ready {width} {height}", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command, args = words[0], words[1:]
        try:
            if command == "down":
                remote.touch("NotifyTouchDown", int(args[0]), float(args[1]), float(args[2]))
            elif command == "move":
                remote.touch("NotifyTouchMotion", int(args[0]), float(args[1]), float(args[2]))
            elif command == "up":
                remote.touch("NotifyTouchUp", int(args[0]))
            elif command == "tap":
                remote.touch("NotifyTouchDown", 0, float(args[0]), float(args[1]))
                remote.touch("NotifyTouchUp", 0)
            elif command == "shot":
                width, height, data = pictures.latest()
                with open(args[0], "wb") as out:
                    out.write(b"P6\n%d %d\n255\n" % (width, height))
                    out.write(data)
            elif command == "settle":
                if not pictures.settle(float(args[0])):
                    print("error the screen did not settle", flush=True)
                    continue
            else:
                print("error unknown command " + command, flush=True)
                continue
        except (GLib.Error, IndexError, ValueError) as error:
            print(f"error {command}: {error}", flush=True)
            continue
        print("ok", flush=True)


if __name__ == "__main__":
    main()
