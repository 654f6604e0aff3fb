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
# shellcheck source=SCRIPTDIR/../support/work_folder.sh
source "$HERE/../support/work_folder.sh"
# shellcheck source=SCRIPTDIR/../support/xvfb_server.sh
source "$HERE/../support/xvfb_server.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=SCRIPTDIR/../support/within.sh
source "$HERE/../support/within.sh"

for tool in Xvfb xdotool chromium; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# shellcheck source=SCRIPTDIR/../support/session.sh
source "$HERE/../support/session.sh"
# shellcheck source=SCRIPTDIR/../support/screen_reader.sh
source "$HERE/../support/screen_reader.sh"

XVFB_PID=
SERVER_PID=
BROWSER_PID=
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
    stop_processes "$SERVER_PID"
    stop_voice
    stop_accessibility_bus
    stop_processes "$XVFB_PID"
    keep_logs
    rm -rf "$WORK"
}
trap finish EXIT

start_pupil_home

start_xvfb_server "$WORK" || fail "Xvfb did not start"
export DISPLAY=$XVFB_DISPLAY
start_accessibility_bus

# The page's cues go to the voice's null sink.
printf 'autospawn = no\n' >"$WORK/client.conf"
export PULSE_CLIENTCONFIG=$WORK/client.conf
start_voice
start_orca

# The page from a loopback server, as a school's would serve it; unbuffered,
# so that the port it took is in its log as it starts.
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$SITE" 0 >"$WORK/server.log" 2>&1 &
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
