#!/usr/bin/env bash
# The real program as a screen reader and a keyboard-only pupil meet it: a
# session bus and the AT-SPI registry of its own, the accessibility tree read
# from outside, every move made with real X key presses.
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

BUS_PID=
ATSPI_PID=
stop_bus() {
    local pid
    for pid in $ATSPI_PID $BUS_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    cleanup
}
trap stop_bus EXIT

start_xvfb
dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
within 10 test -S "$WORK/bus" || fail "the session bus did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
ATSPI_PID=$!
# A program that starts while the launcher is still coming up can fail to
# open the display: wait until it hands out the accessibility bus.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
within 10 a11y_bus_up || fail "the accessibility bus did not start"

export NUMBRILLO_E2E_BUS=$DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app
wait_windows 1 >/dev/null
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --sync 512 700

timeout 300 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/play_by_keyboard.py" ||
    fail "the keyboard-only games did not all come through"
expect_exit 0
echo "PASS"
