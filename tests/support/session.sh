# shellcheck shell=bash
# Sourced by the accessibility tests after tests/support/lib.sh: a session bus and
# the AT-SPI registry of their own, as a desktop session starts them.

for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

BUS_PID=
ATSPI_PID=

# A program that starts while the launcher is still coming up can fail to
# open the display: wait until it hands out the accessibility bus.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}

start_accessibility_bus() {
    dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
    within 10 test -S "$WORK/bus" || fail "the session bus did not start"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    ATSPI_PID=$!
    within 10 a11y_bus_up || fail "the accessibility bus did not start"
}

stop_accessibility_bus() {
    stop_processes "$ATSPI_PID" "$BUS_PID"
    ATSPI_PID=
    BUS_PID=
}

# The program on the session's buses, and the pointer where, without a window
# manager, the keyboard follows it.
start_accessible_app() {
    export NUMBRILLO_E2E_BUS=$DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_app
    wait_windows 1 >/dev/null
    xdotool mousemove --sync 512 700
}
