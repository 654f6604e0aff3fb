#!/usr/bin/env bash
# The real program as a screen reader and a keyboard-only pupil meet it: a
# session bus and the AT-SPI registry of its own, the accessibility tree read
# from outside, every move made with real X key presses.
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# shellcheck source=SCRIPTDIR/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

stop_bus() {
    stop_accessibility_bus
    cleanup
}
trap stop_bus EXIT

start_xvfb
start_accessibility_bus
start_accessible_app

timeout 300 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/play_by_keyboard.py" ||
    fail "the keyboard-only games did not all come through"
expect_exit 0
echo "PASS"
