#!/usr/bin/env bash
# The page played by keyboard alone in Chromium (not headless, on an X server
# of its own) with a real screen reader listening, as the desktop's Orca test
# plays the program: a session bus, the AT-SPI registry, speech-dispatcher
# speaking with espeak-ng into a null sink of a PulseAudio server, and Orca,
# each of its own; then what reached the voice, read back from
# speech-dispatcher's log (play_page_with_orca.py).
#   orca_browser.sh SITE
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SITE=$(cd "${1:?the built page folder}" && pwd)
# shellcheck source=../support/work_folder.sh
source "$HERE/../support/work_folder.sh"
# shellcheck source=../support/xvfb_server.sh
source "$HERE/../support/xvfb_server.sh"
# shellcheck source=../support/pulse_server.sh
source "$HERE/../support/pulse_server.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

for tool in Xvfb xdotool chromium orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng \
    pulseaudio pactl pgrep; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# shellcheck source=../accessibility/session.sh
source "$HERE/../accessibility/session.sh"

XVFB_PID=
PULSE_PID=
SPEECHD_PID=
ORCA_PID=
SERVER_PID=
BROWSER_PID=
orca_ended() {
    ! kill -0 "$ORCA_PID" 2>/dev/null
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
keep_logs() {
    local dir=${NUMBRILLO_WEB_ORCA_LOGS:-}
    [ -n "$dir" ] || return 0
    mkdir -p "$dir"
    cp "$WORK/orca-debug.log" "$WORK/speechd-log/speech-dispatcher.log" "$WORK/speechd.out" \
        "$WORK/orca.out" "$WORK/browser.log" "$dir/" 2>/dev/null || true
}
finish() {
    stop_processes "$BROWSER_PID"
    stop_orca
    stop_processes "$SERVER_PID" "$SPEECHD_PID" "$PULSE_PID"
    stop_accessibility_bus
    stop_processes "$XVFB_PID"
    keep_logs
    rm -rf "$WORK"
}
trap finish EXIT

mkdir -m 700 "$WORK/home" "$WORK/run-session"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run-session" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER SPEECHD_ADDRESS

start_xvfb_server "$WORK" || fail "Xvfb did not start"
export DISPLAY=$XVFB_DISPLAY
start_accessibility_bus

# The voice and the page's cues go to null sinks: speaking takes its real
# time, as it would for a pupil.
printf 'autospawn = no\n' >"$WORK/client.conf"
export PULSE_CLIENTCONFIG=$WORK/client.conf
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
no_other_orca() {
    ! pgrep -u "$(id -u)" -x orca >/dev/null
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
    fail "Orca did not start: $(cat "$WORK/orca.out") $(tail -n 5 "$WORK/orca-debug.log")"
done
[ -n "$ORCA_PID" ] || fail "Orca did not start: $(cat "$WORK/orca.out")"
A11Y_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
orca_listening() {
    dbus-send --bus="$A11Y_BUS" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
        grep -qi "window:activate"
}
within 30 orca_listening || fail "Orca does not listen for windows"

# The page from a loopback server, as a school's would serve it.
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$SITE" 0 >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
server_port() {
    PORT=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$WORK/server.log" | head -n 1)
    [ -n "$PORT" ]
}
within 10 server_port || fail "the page's server did not start"

# Chromium as a pupil's desktop runs it, on the session's buses, its tree
# given to the screen reader from the start, its pages' language Italian (the
# program writes 4.800, not 4,800); no offer to translate the page and no note
# on the flags to talk over the program.
mkdir -p "$WORK/profile/Default"
echo '{"translate": {"enabled": false}, "intl": {"accept_languages": "it-IT,it"}}' \
    >"$WORK/profile/Default/Preferences"
chromium --no-sandbox --test-type --force-renderer-accessibility --user-data-dir="$WORK/profile" \
    --no-first-run --no-default-browser-check --disable-background-networking \
    --disable-component-update --disable-sync --disable-features=Translate,TranslateUI \
    --password-store=basic --window-position=0,0 --window-size=1024,768 \
    --enable-unsafe-swiftshader --lang=it --autoplay-policy=no-user-gesture-required \
    "http://127.0.0.1:$PORT/?seme=${NUMBRILLO_WEB_ORCA_SEED:-20270103}" >"$WORK/browser.log" 2>&1 &
BROWSER_PID=$!

if [ -n "${NUMBRILLO_WEB_ORCA_HOLD:-}" ]; then
    echo "session up: DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS WORK=$WORK"
    sleep "$NUMBRILLO_WEB_ORCA_HOLD" &
    wait $!
    exit 0
fi

if ! timeout 240 /usr/bin/python3 "$HERE/play_page_with_orca.py" \
    "$WORK/speechd-log/speech-dispatcher.log"; then
    grep -a "SPEECH OUTPUT" "$WORK/orca-debug.log" | tail -n 20 | sed 's/^/orca: /' >&2 || true
    fail "the screen reader did not say what the pupil must hear"
fi
echo "PASS"
