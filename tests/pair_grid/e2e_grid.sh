#!/usr/bin/env bash
# "Componi il 100 (3)" in the real program under Xvfb, driven with real X
# input: title screen, menu, the grid, back to the menu and out. The board is
# random, so box 0 is tried with each other box until the pair makes 100; the
# colours on screen tell a right pair from a wrong one.
#
# usage: e2e_grid.sh PROGRAM [FOLDER FOR A FAILURE SCREENSHOT]
set -euo pipefail

program=${1:?usage: e2e_grid.sh PROGRAM [FOLDER]}
artifacts=${2:-${TMPDIR:-/tmp}}

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
finish() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null; then
        cp "$work/failure.png" "$artifacts/e2e_grid_failure.png"
        echo "screen at the failure: $artifacts/e2e_grid_failure.png" >&2
    fi
    [ -s "$work/app.log" ] && sed 's/^/numbrillo: /' "$work/app.log" >&2
    exit 1
}

# Runs a command every 50 ms until it succeeds, for at most $1 seconds.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
within 10 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=:$(tr -dc 0-9 <"$work/display")
export DISPLAY

# No session bus and no sound server: the program must do without either.
mkdir -m 700 "$work/run"
env -i PATH="$PATH" HOME="$work" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/run" \
    LANG=it_IT.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    PULSE_SERVER="unix:$work/no-pulse" "$program" >"$work/app.log" 2>&1 &
app_pid=$!

windows() {
    xdotool search --onlyvisible --name '^Numbrillo$' 2>/dev/null || true
}

# The id of the one screen on display once it is not $1 any more.
screen_id=
other_screen() {
    local ids
    ids=$(windows)
    [ "$(wc -w <<<"$ids")" -eq 1 ] && [ "$ids" != "$1" ] || return 1
    screen_id=$ids
}
next_screen() {
    within 10 other_screen "$screen_id" || fail "$1 did not come up alone"
}

# A message box over the screen: point at it, since without a window manager
# the keyboard follows the pointer, and take the default answer, Yes.
dialog_id=
a_dialog() {
    local id
    for id in $(windows); do
        [ "$id" != "$screen_id" ] && dialog_id=$id && return 0
    done
    return 1
}
answer_yes() {
    within 10 a_dialog || fail "no message box for $1"
    xdotool mousemove --window "$dialog_id" 20 20 key Return
}

twips() {
    echo $((($1 * 2 + 15) / 30))
}

shoot() {
    import -window root "$work/shot.png"
}

# The colours on the screen, as "red,green,blue" from 0 to 255, of the points
# given as "x,y"; the same whatever depth ImageMagick reads the screen in.
colours() {
    local format='' point channel
    for point in "$@"; do
        for channel in r g b; do
            format+="%[fx:round(255*p{$point}.$channel)],"
        done
        format="${format%,} "
    done
    convert x:root -format "${format% }" info:
}

signature() {
    convert "$work/shot.png" -crop "$1" +repage -format '%#' info:
}

# Title screen: "Avvio".
next_screen "the title screen"
xdotool mousemove "$(($(twips 2880) + $(twips 4110) / 2))" "$(($(twips 4440) + $(twips 1515) / 2))" click 1
next_screen "the menu"

# Menu: "Componi il 100 (3)".
xdotool mousemove "$(($(twips 600) + 60))" "$(($(twips 3960) + $(twips 732) / 2))" click 1
next_screen "Componi il 100 (3)"

NAVY=0,0,128 GREEN=0,128,0 WHITE=255,255,255

# The indicator of the pair colour shows navy on a new board; its top edge
# tells how tall the menu bar above the client area is.
indicator_shown() {
    shoot
    local box
    box=$(convert "$work/shot.png" -crop 80x240+555+150 +repage -fill black +opaque "rgb($NAVY)" \
        -fill white -opaque "rgb($NAVY)" -format '%@' info:)
    [[ $box =~ ^6[0-9]x5[0-9]\+[0-9]+\+([0-9]+)$ ]] || return 1
    bar=$((150 + BASH_REMATCH[1] - 1 - $(twips 3000)))
}
within 10 indicator_shown || fail "no navy pair indicator on the new board"
indicator="590,$((bar + $(twips 3000) + 28))"
face="65x57+$(twips 8520)+$((bar + $(twips 240)))"
# Both faces show on a new board; a wrong pair leaves the sad one alone.
both_faces=$(signature "$face")
sad_face=

# Where each box stands: its column and row.
grid=(0 1 2 3 4 23 27 5 6 7 8 9 22 26 14 13 12 11 10 21 25 19 18 17 16 15 20 24)
declare -A column row
for place in "${!grid[@]}"; do
    column[${grid[$place]}]=$((place % 7))
    row[${grid[$place]}]=$((place / 7))
done
box_left() { twips $((120 + 1200 * column[$1])); }
box_top() { echo $((bar + $(twips $((480 + 1080 * row[$1]))))); }
# A point inside the box, clear of its number.
probe() { echo "$(($(box_left "$1") + 4)),$(($(box_top "$1") + 44))"; }
click_box() {
    xdotool mousemove "$(($(box_left "$1") + 28))" "$(($(box_top "$1") + 24))" click 1
}

shows() {
    [ "$(colours "${@:2}")" = "$1" ]
}
# Right: both boxes keep the navy and the indicator moves on to green. Wrong:
# both turn white and the indicator stays navy.
judged() {
    outcome=$(colours "$(probe 0)" "$(probe "$1")" "$indicator")
    [ "$outcome" = "$NAVY $NAVY $GREEN" ] || [ "$outcome" = "$WHITE $WHITE $NAVY" ]
}

right=
for ((j = 1; j < 28; j++)); do
    click_box 0
    within 10 shows "$NAVY" "$(probe 0)" || fail "box 0 did not take the pair colour"
    click_box "$j"
    within 10 judged "$j" || fail "the pair of boxes 0 and $j was not answered: $outcome"
    if [ "$outcome" = "$NAVY $NAVY $GREEN" ]; then
        right=$j
        break
    fi
    if [ -z "$sad_face" ]; then
        shoot
        sad_face=$(signature "$face")
        [ "$sad_face" != "$both_faces" ] || fail "a wrong pair without the sad face alone"
    fi
done
[ -n "$right" ] || fail "no box made 100 with box 0"
shoot
laughing_face=$(signature "$face")
if [ "$laughing_face" = "$sad_face" ] || [ "$laughing_face" = "$both_faces" ]; then
    fail "a right pair without the laughing face"
fi
echo "boxes 0 and $right make 100"

# "Esci" on the menu bar, Yes to "Vuoi tornare al menù?".
xdotool mousemove 20 "$((bar / 2))" click 1
answer_yes "the return to the menu"
next_screen "the menu again"

# "Esci" on the menu, Yes to "Vuoi uscire dal programma?": the program ends.
xdotool mousemove "$(($(twips 2160) + $(twips 5000) / 2))" "$(($(twips 5400) + $(twips 732) / 2))" click 1
answer_yes "the exit question"
ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}
within 10 ended || fail "the program did not end"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
