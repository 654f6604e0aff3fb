#!/usr/bin/env bash
# The screens scaled as a whole: on a display of NUMBRILLO_E2E_SCREEN, with the
# program's arguments in NUMBRILLO_E2E_ARGS and optionally the desktop's own
# scale (QT_SCALE_FACTOR, or Xft.dpi in NUMBRILLO_E2E_XFT_DPI), every screen is
# drawn NUMBRILLO_E2E_FACTOR times its designed size: the title's text and
# button, the clicks at scaled places, the exercise frame with its face and
# message box, all on the display.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
: "${NUMBRILLO_E2E_FACTOR:?expected scale factor}"
F=$NUMBRILLO_E2E_FACTOR
read -r SW SH <<<"${NUMBRILLO_E2E_SCREEN/x/ }"

# A point of the layout (pixels at 96 dpi) on the display.
at() {
    awk -v f="$F" -v x="$1" -v y="$2" 'BEGIN {printf "%d %d\n", x * f + 0.5, y * f + 0.5}'
}
# Whether a measured length is the designed one scaled, within a few pixels.
scaled() {
    awk -v f="$F" -v got="$1" -v want="$2" \
        'BEGIN {d = got - want * f; if (d < 0) d = -d; exit !(d <= 3 + 0.03 * want * f)}'
}
covers_display() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    [ "$x $y $w $h" = "0 0 $SW $SH" ] || fail "$2 at $x $y, $w x $h instead of the whole display"
}

# The server must keep the desktop's settings when their client goes.
NUMBRILLO_E2E_XVFB_ARGS=-noreset
start_xvfb
if [ -n "${NUMBRILLO_E2E_XFT_DPI:-}" ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$NUMBRILLO_E2E_XFT_DPI"
fi
# shellcheck disable=SC2086
start_app ${NUMBRILLO_E2E_ARGS:-}

# The title: its heading and button end, as designed, at 478 x 397 pixels;
# everything beyond is background.
title=$(wait_windows 1)
covers_display "$title" "title screen"
sleep 0.5
read -r right bottom < <(convert x:root -trim -format '%[fx:page.x + w] %[fx:page.y + h]\n' info:)
scaled "$right" 478 && scaled "$bottom" 397 ||
    fail "the title's drawing ends at $right x $bottom, not at 478 x 397 scaled by $F"

# "Avvio", then "Componi il 10 (1)", each at its scaled place.
# shellcheck disable=SC2046
menu=$(click_for_windows $(at 329 346) 1)
covers_display "$menu" "menu"
# shellcheck disable=SC2046
form=$(click_for_windows $(at 138 56) 1)
covers_display "$form" "exercise screen"

# The sad face, scaled, where the frame puts it.
read -r fx fy < <(at 490 0)
read -r fw fh < <(at 140 140)
[ "$(face_in "${fw}x$fh+$fx+$fy")" = sad ] || fail "no sad face in its scaled place"

# "Esci" asks in a message box scaled alike and wholly on the display; Yes
# leads back to the menu.
# shellcheck disable=SC2046
box=$(click_for_windows $(at 576 321) 2)
read -r bx by bw bh < <(window_geometry "$box")
scaled "$bw" 206 || fail "message box $bw pixels wide, not 206 scaled by $F"
((bx >= 0 && by >= 0 && bx + bw <= SW && by + bh <= SH)) || fail "message box off the display"
answer_message_box_default "$box"
menu=$(wait_new_window "$form" "$box")

# "Esci" on the menu, then Yes.
# shellcheck disable=SC2046
box=$(click_for_windows $(at 310 384) 2)
answer_message_box_default "$box"
expect_exit 0
echo PASS
