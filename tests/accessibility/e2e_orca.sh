#!/usr/bin/env bash
# The real program played by keyboard alone with a real screen reader
# listening: a session bus, the AT-SPI registry, speech-dispatcher speaking
# with espeak-ng into a null sink of a PulseAudio server, and Orca, each of
# its own; then what Orca sent to speech, and what the voice got, read back
# from their logs.
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

HERE=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/session.sh
source "$HERE/session.sh"
for tool in orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng pulseaudio \
    pgrep; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

PULSE_PID=
SPEECHD_PID=
ORCA_PID=
# Orca writes out the rest of its log as it ends, which can take it a while;
# a second signal ends it at once.
stop_orca() {
    [ -n "$ORCA_PID" ] || return 0
    kill "$ORCA_PID" 2>/dev/null || true
    within 10 orca_ended || kill "$ORCA_PID" 2>/dev/null || true
    within 5 orca_ended || kill -KILL "$ORCA_PID" 2>/dev/null || true
    wait "$ORCA_PID" 2>/dev/null || true
    ORCA_PID=
}
orca_ended() {
    ! kill -0 "$ORCA_PID" 2>/dev/null
}
stop_session() {
    stop_orca
    stop_processes "$APP_PID" "$SPEECHD_PID" "$PULSE_PID"
    stop_accessibility_bus
    APP_PID=
    ORCA_PID=
    SPEECHD_PID=
    PULSE_PID=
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

mkdir -m 700 "$WORK/home" "$WORK/run-session"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run-session" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER SPEECHD_ADDRESS

start_xvfb
start_accessibility_bus

# The voice goes to a null sink: speaking takes its real time, as it would
# for a pupil, so a message cut short by the next is cut short here too.
# shellcheck source=../support/pulse_server.sh
source "$HERE/../support/pulse_server.sh"
start_pulse "$WORK" voce --exit-idle-time=-1 || fail "PulseAudio did not start"

# speech-dispatcher with espeak-ng in Italian, its log at the level that
# records each message as the voice gets it.
mkdir -p "$WORK/speechd-conf" "$WORK/speechd-log"
cp -r /etc/speech-dispatcher/. "$WORK/speechd-conf/"
sed -i -e '/^ *LogLevel /d' -e '/^ *DefaultModule /d' -e '/^ *AddModule /d' \
    -e '/^ *DefaultLanguage /d' -e '/^ *AudioOutputMethod /d' "$WORK/speechd-conf/speechd.conf"
cat >>"$WORK/speechd-conf/speechd.conf" <<CONF
LogLevel 5
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "it"
AudioOutputMethod "pulse"
CONF
# The voice at its quickest, though Orca keeps its default rate: the test
# waits for each message to be spoken.
echo "EspeakNormalRate 449" >>"$WORK/speechd-conf/modules/espeak-ng.conf"
SPEECHD_SOCKET="$WORK/run-session/speech-dispatcher/speechd.sock"
mkdir -p "$(dirname "$SPEECHD_SOCKET")"
speech-dispatcher -s -t 0 -C "$WORK/speechd-conf" -L "$WORK/speechd-log" -S "$SPEECHD_SOCKET" \
    -P "$WORK/speechd.pid" >"$WORK/speechd.out" 2>&1 &
SPEECHD_PID=$!
export SPEECHD_ADDRESS="unix_socket:$SPEECHD_SOCKET"
within 10 test -S "$SPEECHD_SOCKET" || fail "speech-dispatcher did not start"

# Orca, with its own preferences. It refuses to start beside another Orca
# of the same user, which may still be leaving: wait for it.
mkdir -p "$WORK/orca-prefs"
other_orca() {
    pgrep -u "$(id -u)" -x orca >/dev/null
}
no_other_orca() {
    ! other_orca
}
orca_heard_starting() {
    grep -q "ORCA: Starting ATSPI registry" "$WORK/orca-debug.log" 2>/dev/null ||
        grep -qi "lettore schermo attivo\|screen reader on" "$WORK/speechd-log/speech-dispatcher.log" 2>/dev/null
}
for _ in 1 2 3 4 5 6; do
    within 60 no_other_orca || fail "another Orca of this user is still running"
    orca -u "$WORK/orca-prefs" -d braille --debug-file "$WORK/orca-debug.log" >"$WORK/orca.out" 2>&1 &
    ORCA_PID=$!
    within 2 orca_heard_starting && break
    if ! kill -0 "$ORCA_PID" 2>/dev/null; then
        wait "$ORCA_PID" 2>/dev/null || true
        ORCA_PID=
        continue
    fi
    within 20 orca_heard_starting && break
    fail "Orca did not start: $(cat "$WORK/orca.out")"
done
[ -n "$ORCA_PID" ] || fail "Orca did not start: $(cat "$WORK/orca.out")"
# The program learns at its start which events anyone listens for: it starts
# once Orca's listeners are all with the registry.
A11Y_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
orca_listening() {
    dbus-send --bus="$A11Y_BUS" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
        grep -qi "window:activate"
}
within 30 orca_listening || fail "Orca does not listen for windows"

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
