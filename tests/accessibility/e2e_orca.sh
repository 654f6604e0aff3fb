#!/usr/bin/env bash
# The real program played by keyboard alone with a real screen reader
# listening: a session bus, the AT-SPI registry, speech-dispatcher speaking
# with espeak-ng into a null sink of a PulseAudio server, and Orca, each of
# its own; then what Orca sent to speech, and what the voice got, read back
# from their logs.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

HERE=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../support/session.sh
source "$HERE/../support/session.sh"
# shellcheck source=SCRIPTDIR/../support/screen_reader.sh
source "$HERE/../support/screen_reader.sh"

stop_session() {
    stop_orca
    stop_processes "$APP_PID"
    APP_PID=
    stop_voice
    stop_accessibility_bus
}
keep_logs() {
    local dir=${NUMBRILLO_E2E_ORCA_LOGS:-}
    [ -n "$dir" ] || return 0
    mkdir -p "$dir"
    cp "$WORK/orca-debug.log" "$WORK/speechd-log/speech-dispatcher.log" "$WORK/app.log" "$WORK/speechd.out" \
        "$WORK/orca.out" "$dir/" \
        2>/dev/null || true
}
finish() {
    stop_session
    keep_logs
    cleanup
}
trap finish EXIT

start_pupil_home

start_xvfb
start_accessibility_bus

start_voice
start_orca

start_accessible_app

if [ -n "${NUMBRILLO_E2E_ORCA_HOLD:-}" ]; then
    echo "session up: DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS WORK=$WORK"
    sleep "$NUMBRILLO_E2E_ORCA_HOLD"
    exit 0
fi

if ! timeout 240 /usr/bin/python3 "$HERE/play_with_orca.py" "$WORK/speechd-log/speech-dispatcher.log"; then
    # What Orca made of the program's last events, as far as its log is written.
    grep -a "SPEECH OUTPUT\|window:activate\|focus:\|Starting ATSPI" "$WORK/orca-debug.log" |
        tail -n 30 | sed 's/^/orca: /' >&2 || true
    fail "the screen reader did not say what the pupil must hear"
fi
expect_exit 0
# Written in blocks: wait for the last of the game to reach the file.
orca_log_complete() {
    grep -q "SPEECH OUTPUT: 'Vuoi uscire dal programma?'" "$WORK/orca-debug.log"
}
within 20 orca_log_complete || fail "Orca's log ends before the game does"
stop_orca
# No error in Orca's log from the program's events over the whole game.
if grep -n -B2 -A12 "bad content sent to speak\|Traceback\|AttributeError" "$WORK/orca-debug.log" \
    >"$WORK/orca-errors.txt"; then
    sed -n '1,60s/^/orca: /p' "$WORK/orca-errors.txt" >&2
    fail "Orca's log shows errors"
fi
echo "PASS"
