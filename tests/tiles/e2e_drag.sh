#!/usr/bin/env bash
# Drags a tile of "Componi il 10 (2)" into the box with real X input on a
# private Xvfb display, and reads the result off the screen.
# Usage: e2e_drag.sh path/to/numbrillo
set -euo pipefail

program=$1
for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
# Ends only what this script started.
cleanup() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/app.log ]] && sed 's/^/numbrillo: /' "$work/app.log" >&2
    exit 1
}

# Waits up to 10 s for a command to succeed.
wait_for() {
    local deadline=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=:$(<"$work/display")
export DISPLAY

mkdir -m 700 "$work/run"
env -u WAYLAND_DISPLAY -u SESSION_MANAGER \
    HOME="$work" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
    LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" PULSE_SERVER="unix:$work/no-pulse" \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!

visible_windows() {
    xdotool search --onlyvisible --name Numbrillo 2>/dev/null | sort
}

# The one window on view once it differs from $1 (empty: any window).
shown=
one_window_other_than() {
    local ids
    ids=$(visible_windows)
    [[ -n $ids && $(wc -l <<<"$ids") -eq 1 && $ids != "$1" ]] || return 1
    shown=$ids
}

# The colour of one pixel of the display, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk '/^0,0:/ { print $3 }'
}

pixel_is() {
    [[ $(pixel "$1" "$2") == "$3" ]]
}

pixel_is_not() {
    local colour
    colour=$(pixel "$1" "$2")
    [[ -n $colour && $colour != "$3" ]]
}

click() {
    xdotool mousemove --sync "$1" "$2" click 1
}

# Title screen, then "Avvio" (centre of 2880, 4440, 4110 × 1515 twips).
wait_for one_window_other_than "" || fail "the title screen did not appear"
title=$shown
click 329 346
wait_for one_window_other_than "$title" || fail "the menu did not replace the title screen"
menu=$shown

# "Componi il 10 (2)": Command3 at 600, 1320, 2955 × 732 twips.
click 138 112
wait_for one_window_other_than "$menu" || fail "Form2 did not replace the menu"

# The screen's controls lie below its menu bar, whose height depends on the
# font: find it from tile 0's top edge (left 40 px, top 40 px below the bar),
# the first black pixel with white below it.
bar=$(import -window root -crop 1x200+44+0 -depth 8 txt:- |
    awk -F'[,:]' '/^0,/ && !done { if (black && /#FFFFFF/) { print $2 - 41; done = 1 } black = /#000000/ }')
[[ -n $bar ]] || fail "tile 0 is not on view"
echo "menu bar: $bar px"
[[ -n ${E2E_SHOTS:-} ]] && import -window root "$E2E_SHOTS/before.png"

white=#FFFFFF
tile_x=44 tile_y=$((bar + 44))      # inside tile 0 (40, 40 px), clear of its text
slot_x=124 slot_y=$((bar + 220))    # inside the box and slot 0 (120, 216 px)
pixel_is $tile_x $tile_y "$white" || fail "tile 0 is not white before the drag"
pixel_is $slot_x $slot_y "$white" || fail "the box is not empty before the drag"

# Press on tile 0, move in steps to the box, checking the outline on the way.
press_x=68 press_y=$((bar + 64))
xdotool mousemove --sync $press_x $press_y mousedown 1
for step in 1 2 3 4 5; do
    x=$((press_x + (400 - press_x) * step / 5))
    y=$((press_y + (bar + 420 - press_y) * step / 5))
    xdotool mousemove --sync "$x" "$y"
done
# The outline's left edge, 28 px left of the pointer, in dark grey (#808080)
# over the empty background; the tile itself stays in place.
[[ -n ${E2E_SHOTS:-} ]] && import -window root "$E2E_SHOTS/during.png"
wait_for pixel_is $((x - 28 + 1)) "$y" "#808080" || fail "no outline under the pointer"
pixel_is $tile_x $tile_y "$white" || fail "tile 0 left its place during the drag"
for step in 1 2 3 4; do
    xdotool mousemove --sync $((400 - (400 - 232) * step / 4)) $((bar + 420 - 180 * step / 4))
done
xdotool mouseup 1
[[ -n ${E2E_SHOTS:-} ]] && import -window root "$E2E_SHOTS/after.png"

wait_for pixel_is $slot_x $slot_y "#FF0000" || fail "slot 0 did not fill with the tile"
wait_for pixel_is_not $tile_x $tile_y "$white" || fail "tile 0 stayed in the row"
pixel_is_not $((232 - 28 + 1)) $((bar + 240)) "#808080" || fail "the outline stayed after the drop"
kill -0 "$app_pid" 2>/dev/null || fail "numbrillo ended"
echo "PASS: tile 0 dragged into the box"
