#!/usr/bin/env bash
# The screens scaled as a whole: on a display of NUMBRILLO_E2E_SCREEN, with the
# program's arguments in NUMBRILLO_E2E_ARGS and optionally the desktop's own
# scale (QT_SCALE_FACTOR, or Xft.dpi in NUMBRILLO_E2E_XFT_DPI), every screen is
# drawn NUMBRILLO_E2E_FACTOR times its size unscaled, measured first on the
# same display: the title's text and button, the clicks at scaled places, the
# exercise frame with its face and message box, all on the display.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
: "${NUMBRILLO_E2E_FACTOR:?expected scale factor}"
F=$NUMBRILLO_E2E_FACTOR
read -r SW SH <<<"${NUMBRILLO_E2E_SCREEN/x/ }"

# Whether a measured length is the unscaled one measured here scaled by F,
# within a few pixels.
scaled() {
    awk -v f="$F" -v got="$1" -v want="$2" \
        'BEGIN {d = got - want * f; if (d < 0) d = -d; exit !(d <= 3 + 0.03 * want * f)}'
}
covers_display() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    [ "$x $y $w $h" = "0 0 $SW $SH" ] || fail "$2 at $x $y, $w x $h instead of the whole display"
}

# Where the drawing on the screen ends, as "right bottom", in EXTENT once the
# screen is still with something drawn on it.
EXTENT=
title_drawn() {
    wait_still "" 60 "$WORK/still.ppm" || return 1
    EXTENT=$(convert "$WORK/still.ppm" -trim -format '%[fx:page.x + w] %[fx:page.y + h]' info:)
    [ "${EXTENT%% *}" -gt 1 ]
}

# One visit at factor $1, with the program already started: the title, "Avvio",
# "Componi il 10 (1)" with its sad face, "Esci" with its message box, Yes back
# to the menu, then "Esci" and Yes to end. Prints what the fonts decide, which
# differs from machine to machine: where the title's drawing ends and the
# message box's width, in RIGHT, BOTTOM and BOX.
RIGHT= BOTTOM= BOX=
visit() {
    local f=$1 box fx fy fw fh bx by bh
    SCALE=$f
    covers_display "$(wait_windows 1)" "title screen"
    # A look at a large display takes seconds under load.
    within 60 title_drawn || fail "the title screen was never drawn whole at factor $f"
    read -r RIGHT BOTTOM <<<"$EXTENT"
    open_menu
    covers_display "$MENU" "menu"
    choose_exercise "${MENU_COMPONI_10_1[@]}"
    covers_display "$FORM" "exercise screen"
    read -r fx fy < <(at_scale 490 0)
    read -r fw fh < <(at_scale 140 140)
    within 10 shows_face "${fw}x$fh+$fx+$fy" sad || fail "no sad face in its place at factor $f"
    # shellcheck disable=SC2046
    box=$(click_for_windows $(at_scale 576 321) 2)
    read -r bx by BOX bh < <(window_geometry "$box")
    ((bx >= 0 && by >= 0 && bx + BOX <= SW && by + bh <= SH)) || fail "message box off the display"
    answer_message_box_default "$box"
    wait_new_window "$FORM" "$box" >/dev/null
    quit_from_menu
}

# The server must keep the desktop's settings when their client goes.
NUMBRILLO_E2E_XVFB_ARGS=-noreset
start_xvfb

# First the same screens unscaled, on the same display with the same fonts:
# the measure the scaled ones are held against.
desktop_factor=${QT_SCALE_FACTOR-}
unset QT_SCALE_FACTOR
start_app
visit 1
right1=$RIGHT bottom1=$BOTTOM box1=$BOX
[ -n "$desktop_factor" ] && export QT_SCALE_FACTOR=$desktop_factor

if [ -n "${NUMBRILLO_E2E_XFT_DPI:-}" ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$NUMBRILLO_E2E_XFT_DPI"
fi
# shellcheck disable=SC2086
start_app ${NUMBRILLO_E2E_ARGS:-}
visit "$F"
scaled "$RIGHT" "$right1" && scaled "$BOTTOM" "$bottom1" ||
    fail "the title's drawing ends at $RIGHT x $BOTTOM, not at $right1 x $bottom1 scaled by $F"
scaled "$BOX" "$box1" || fail "message box $BOX pixels wide, not $box1 scaled by $F"
echo PASS
