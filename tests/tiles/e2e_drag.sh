#!/usr/bin/env bash
# Drags a tile of "Componi il 10 (2)" into the box with real X input on a
# private Xvfb display, and reads the result off the screen. With
# NUMBRILLO_E2E_SHOTS set, the screen before, during and after the drag is
# saved there.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

shot() {
    [ -z "${NUMBRILLO_E2E_SHOTS:-}" ] || screenshot "$NUMBRILLO_E2E_SHOTS/$1.png"
}

# Whether the point "x,y" shows a colour other than $2.
shows_other_than() {
    local colour
    colour=$(colours_at "$1")
    [ -n "$colour" ] && [ "$colour" != "$2" ]
}

start_xvfb
start_app
open_exercise "${MENU_COMPONI_10_2[@]}"

# The screen's controls lie below its menu bar, whose height depends on the
# font: find it from tile 0's top edge (left 40 px, top 40 px below the bar),
# the first black pixel with white below it.
bar=$(import -window root -crop 1x200+44+0 -depth 8 txt:- |
    awk -F'[,:]' '/^0,/ && !done { if (black && /#FFFFFF/) { print $2 - 41; done = 1 } black = /#000000/ }')
[[ -n $bar ]] || fail "tile 0 is not on view"
echo "menu bar: $bar px"
shot before

WHITE='#FFFFFF' GREY='#808080'
tile="44,$((bar + 44))"   # inside tile 0 (40, 40 px), clear of its text
slot="124,$((bar + 220))" # inside the box and slot 0 (120, 216 px)
shows_colours "$WHITE" "$tile" || fail "tile 0 is not white before the drag"
shows_colours "$WHITE" "$slot" || fail "the box is not empty before the drag"

# Press on tile 0, move in steps to the box, checking the outline on the way.
press_x=68 press_y=$((bar + 64))
xdotool mousemove --sync $press_x $press_y mousedown 1
for step in 1 2 3 4 5; do
    x=$((press_x + (400 - press_x) * step / 5))
    y=$((press_y + (bar + 420 - press_y) * step / 5))
    xdotool mousemove --sync "$x" "$y"
done
# The outline's left edge, 28 px left of the pointer, in dark grey over the
# empty background; the tile itself stays in place.
shot during
within 10 shows_colours "$GREY" "$((x - 28 + 1)),$y" || fail "no outline under the pointer"
shows_colours "$WHITE" "$tile" || fail "tile 0 left its place during the drag"
for step in 1 2 3 4; do
    xdotool mousemove --sync $((400 - (400 - 232) * step / 4)) $((bar + 420 - 180 * step / 4))
done
xdotool mouseup 1
shot after

within 10 shows_colours '#FF0000' "$slot" || fail "slot 0 did not fill with the tile"
within 10 shows_other_than "$tile" "$WHITE" || fail "tile 0 stayed in the row"
shows_other_than "$((232 - 28 + 1)),$((bar + 240))" "$GREY" || fail "the outline stayed after the drop"
kill -0 "$APP_PID" 2>/dev/null || fail "numbrillo ended"
echo "PASS: tile 0 dragged into the box"
