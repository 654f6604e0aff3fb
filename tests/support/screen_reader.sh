# shellcheck shell=bash
# Sourced by the tests that listen with a real screen reader, after session.sh
# and a file that gives `fail` and `within`: a voice and Orca of their own, in
# $WORK, as a pupil's desktop runs them.

for tool in orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng pulseaudio \
    pgrep; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# shellcheck source=SCRIPTDIR/pulse_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/pulse_server.sh"

PULSE_PID=
SPEECHD_PID=
ORCA_PID=

# A home, a runtime folder and an Italian session of the pupil's own, in
# $WORK: Orca's and the voice's settings are read from there, none of this
# machine's.
start_pupil_home() {
    mkdir -m 700 "$WORK/home" "$WORK/run-session"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run-session" XDG_CONFIG_HOME="$WORK/home/.config"
    export XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
    export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
    unset WAYLAND_DISPLAY SESSION_MANAGER SPEECHD_ADDRESS
}

# speech-dispatcher with espeak-ng in Italian, its log at the level that
# records each message as the voice gets it ($WORK/speechd-log/). The voice
# goes to a null sink: speaking takes its real time, as it would for a pupil,
# so a message cut short by the next is cut short here too.
start_voice() {
    start_pulse "$WORK" voce --exit-idle-time=-1 || fail "PulseAudio did not start"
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
    # The voice at its quickest, though Orca keeps its default rate: the tests
    # wait for each message to be spoken.
    echo "EspeakNormalRate 449" >>"$WORK/speechd-conf/modules/espeak-ng.conf"
    local socket="$WORK/run-session/speech-dispatcher/speechd.sock"
    mkdir -p "$(dirname "$socket")"
    speech-dispatcher -s -t 0 -C "$WORK/speechd-conf" -L "$WORK/speechd-log" -S "$socket" \
        -P "$WORK/speechd.pid" >"$WORK/speechd.out" 2>&1 &
    SPEECHD_PID=$!
    export SPEECHD_ADDRESS="unix_socket:$socket"
    within 10 test -S "$socket" || fail "speech-dispatcher did not start"
}

orca_ended() {
    ! kill -0 "$ORCA_PID" 2>/dev/null
}
no_other_orca() {
    ! pgrep -u "$(id -u)" -x orca >/dev/null
}
orca_heard_starting() {
    grep -q "ORCA: Starting ATSPI registry" "$WORK/orca-debug.log" 2>/dev/null ||
        grep -qi "lettore schermo attivo\|screen reader on" "$WORK/speechd-log/speech-dispatcher.log" 2>/dev/null
}
orca_listening() {
    dbus-send --bus="$A11Y_BUS" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
        grep -qi "window:activate"
}

# Orca with its own preferences, its debug log in $WORK/orca-debug.log, until
# all its listeners are with the registry: a program learns at its start which
# events anyone listens for. Orca refuses to start beside another Orca of the
# same user, which may still be leaving: it waits for that one.
start_orca() {
    mkdir -p "$WORK/orca-prefs"
    for _ in 1 2 3 4 5 6; do
        within 60 no_other_orca || fail "another Orca of this user is still running"
        orca -u "$WORK/orca-prefs" -d braille --debug-file "$WORK/orca-debug.log" \
            >"$WORK/orca.out" 2>&1 &
        ORCA_PID=$!
        within 2 orca_heard_starting && break
        if orca_ended; then
            wait "$ORCA_PID" 2>/dev/null || true
            ORCA_PID=
            continue
        fi
        within 20 orca_heard_starting && break
        fail "Orca did not start: $(cat "$WORK/orca.out") $(tail -n 5 "$WORK/orca-debug.log")"
    done
    [ -n "$ORCA_PID" ] || fail "Orca did not start: $(cat "$WORK/orca.out")"
    A11Y_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    within 30 orca_listening || fail "Orca does not listen for windows"
}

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

stop_voice() {
    stop_processes "$SPEECHD_PID" "$PULSE_PID"
    SPEECHD_PID=
    PULSE_PID=
}
