# Helpers for the end-to-end tests: a private X server, the real program, real
# X input through xdotool, and screenshots read back by ImageMagick.
# shellcheck shell=bash
set -euo pipefail

: "${NUMBRILLO_BIN:?path of the numbrillo program}"
WORK=$(mktemp -d)
APP_PID=
XVFB_PID=
WM_PID=

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        xwininfo -root -tree 2>/dev/null | grep -i numbrillo | sed 's/^/window: /' >&2 || true
        [ -n "$WM_PID" ] && { kill -0 "$WM_PID" 2>/dev/null || echo "window manager gone" >&2; sed "s/^/wm: /" "$WORK/wm.log" >&2; }
        [ -n "${NUMBRILLO_E2E_SHOTS:-}" ] && import -window root "$NUMBRILLO_E2E_SHOTS/fail.png" 2>/dev/null
    fi
    [ -f "$WORK/app.log" ] && sed 's/^/app: /' "$WORK/app.log" >&2
    exit 1
}

# A display of its own, so tests can run side by side.
start_xvfb() {
    local fifo="$WORK/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$number"
}

# Optionally a real window manager, to show the screens behave the same under one.
start_wm() {
    case "${NUMBRILLO_E2E_WM:-none}" in
    none) ;;
    openbox)
        openbox --sm-disable >"$WORK/wm.log" 2>&1 &
        WM_PID=$!
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
            sleep 0.1
        done
        # It announces itself before it manages new windows; a window mapped
        # in between may never be shown. A desktop's manager is long up by then.
        sleep 1
        ;;
    *) fail "unknown window manager $NUMBRILLO_E2E_WM" ;;
    esac
}

start_app() {
    # No audio server: the cues must not matter to the screens.
    PULSE_SERVER="unix:$WORK/no-pulse" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
        "$NUMBRILLO_BIN" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# The program's mapped windows, oldest first. (xdotool search misses windows
# while a window manager is reparenting them.)
visible_windows() {
    local id
    xwininfo -root -tree 2>/dev/null | awk '/\("numbrillo" "numbrillo"\)/ {print $1}' |
        while read -r id; do
            xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' && echo $((id))
        done | sort -n
    return 0
}

# Waits until the program shows `count` windows; prints the newest.
wait_windows() {
    local count=$1 tries=0 windows
    while :; do
        windows=$(visible_windows)
        if [ "$(printf '%s' "$windows" | grep -c .)" -eq "$count" ]; then
            printf '%s\n' "$windows" | tail -n 1
            return 0
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "expected $count visible windows, have: $windows"
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early"
        sleep 0.05
    done
}

# Position and size of a window as "x y width height".
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

# Answers the message box now on top with its default button (Yes) from the
# keyboard, with the pointer over it so it has the focus with or without a
# window manager.
answer_message_box_default() {
    local box=$1 x y w h
    read -r x y w h < <(window_geometry "$box")
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 4))
    sleep 0.2
    xdotool key --window "$box" Return 2>/dev/null || xdotool key Return
}

screenshot() {
    import -window root "$1"
}

# How many pixels of one colour (#RRGGBB) a screenshot holds.
count_colour() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 tries=0 status=0
    while kill -0 "$APP_PID" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "the program did not end"
        sleep 0.05
    done
    wait "$APP_PID" || status=$?
    APP_PID=
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# Which face icon a region of the screen shows ("laughing", "sad", "both" or
# "none"), told by colours only the faces have: the laughing tongue and the
# sad face's tear. The region is "WIDTHxHEIGHT+X+Y".
FACE_TONGUE='#FF7A8A'
FACE_TEAR='#5CC0FF'
face_in() {
    local shot="$WORK/face.png" tongue tear
    import -window root -crop "$1" +repage "$shot"
    tongue=$(count_colour "$shot" "$FACE_TONGUE")
    tear=$(count_colour "$shot" "$FACE_TEAR")
    if [ "$tongue" -gt 0 ] && [ "$tear" -gt 0 ]; then
        echo both
    elif [ "$tongue" -gt 0 ]; then
        echo laughing
    elif [ "$tear" -gt 0 ]; then
        echo sad
    else
        echo none
    fi
}

# Clicks at x y until the set of the program's windows changes (a click that
# arrives while a new window is still settling is lost), then waits for
# `count` windows and prints the newest.
click_for_windows() {
    local x=$1 y=$2 count=$3 before attempt tries
    before=$(visible_windows)
    for attempt in 1 2 3 4 5; do
        click_at "$x" "$y"
        for tries in $(seq 40); do
            if [ "$(visible_windows)" != "$before" ]; then
                wait_windows "$count"
                return 0
            fi
            sleep 0.05
        done
    done
    fail "clicking at $x $y changed no window"
}
