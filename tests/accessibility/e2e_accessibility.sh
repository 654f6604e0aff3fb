#!/usr/bin/env bash
# The real program as a screen reader and a keyboard-only pupil meet it: a
# session bus and the AT-SPI registry of its own, the accessibility tree read
# from outside, every move made with real X key presses.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

# shellcheck source=SCRIPTDIR/../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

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
