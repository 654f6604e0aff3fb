#!/usr/bin/env bash
# "Componi il 100 (3)" in the real program under Xvfb, driven with real X
# input: title screen, menu, the grid, back to the menu and out. The board is
# random, so box 0 is tried with each other box until the pair makes 100; the
# colours on screen tell a right pair from a wrong one.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

# A digest of the pixels of a region of the screen, "WIDTHxHEIGHT+X+Y".
signature() {
    convert x:root -crop "$1" +repage -format '%#' info:
}

# The pair colour's indicator and the faces, with their tops below the menu
# bar, as the screen places them.
place_of INDICATOR Form5 Label2
place_of FACES Form5 ComandoIconaSi
INDICATOR[1]=$((INDICATOR[1] - MENU_BAR))
FACES[1]=$((FACES[1] - MENU_BAR))

start_xvfb
start_app
open_exercise "${MENU_COMPONI_100_3[@]}"

NAVY='#000080' GREEN='#008000' WHITE='#FFFFFF'

# The indicator of the pair colour shows navy on a new board; its top edge
# tells how tall the menu bar above the client area is.
indicator_shown() {
    local box
    screenshot "$WORK/shot.png"
    box=$(convert "$WORK/shot.png" -crop 80x240+555+150 +repage -fill black +opaque "$NAVY" \
        -fill white -opaque "$NAVY" -format '%@' info:)
    [[ $box =~ ^6[0-9]x5[0-9]\+[0-9]+\+([0-9]+)$ ]] || return 1
    bar=$((150 + BASH_REMATCH[1] - 1 - INDICATOR[1]))
}
within 10 indicator_shown || fail "no navy pair indicator on the new board"
indicator="590,$((bar + INDICATOR[1] + 28))"
faces="${FACES[2]}x${FACES[3]}+${FACES[0]}+$((bar + FACES[1]))"
# Both faces show on a new board, the sad one on top; a wrong pair leaves it
# alone.
both_faces=$(signature "$faces")
[ "$(face_in "$faces")" = sad ] || fail "a new board without the sad face on top"

# Where each box stands, as the screen places it, below the bar measured
# on screen.
box_left() {
    local at
    place_of at Form5 "Label3($1)"
    echo "${at[0]}"
}
box_top() {
    local at
    place_of at Form5 "Label3($1)"
    echo $((bar + at[1] - MENU_BAR))
}
# A point inside the box, clear of its number.
probe() { echo "$(($(box_left "$1") + 4)),$(($(box_top "$1") + 44))"; }
click_box() { click_at "$(($(box_left "$1") + 28))" "$(($(box_top "$1") + 24))"; }

# Right: both boxes keep the navy and the indicator moves on to green. Wrong:
# both turn white and the indicator stays navy.
judged() {
    outcome=$(colours_at "$(probe 0)" "$(probe "$1")" "$indicator")
    [ "$outcome" = "$NAVY $NAVY $GREEN" ] || [ "$outcome" = "$WHITE $WHITE $NAVY" ]
}

right='' sad_seen=''
for ((j = 1; j < 28; j++)); do
    click_box 0
    within 10 shows_colours "$NAVY" "$(probe 0)" || fail "box 0 did not take the pair colour"
    click_box "$j"
    within 10 judged "$j" || fail "the pair of boxes 0 and $j was not answered: $outcome"
    if [ "$outcome" = "$NAVY $NAVY $GREEN" ]; then
        right=$j
        break
    fi
    if [ -z "$sad_seen" ]; then
        if [ "$(face_in "$faces")" != sad ] || [ "$(signature "$faces")" = "$both_faces" ]; then
            fail "a wrong pair without the sad face alone"
        fi
        sad_seen=1
    fi
done
[ -n "$right" ] || fail "no box made 100 with box 0"
[ "$(face_in "$faces")" = laughing ] || fail "a right pair without the laughing face alone"
echo "boxes 0 and $right make 100"

# "Esci" on the menu bar, Yes to "Vuoi tornare al menù?".
centre_of esci Form5 mnuEsci
box=$(click_for_windows "${esci[0]}" $((bar / 2)) 2)
answer_message_box_default "$box"
wait_new_window "$FORM" "$box" >/dev/null

quit_from_menu
echo "PASS"
