#!/usr/bin/env bash
# The real program under X: the title screen fills the display, "Avvio" opens the
# menu, "Esci" and Yes end the program with status 0.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_xvfb
start_wm
start_app

title=$(wait_windows 1)
read -r x y w h < <(window_geometry "$title")
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "title screen at $x $y, $w x $h instead of the whole display"

# "Avvio", at the centre of its place in the layout.
menu=$(click_for_windows 329 346 1)
[ "$menu" != "$title" ] || fail "the title screen is still there"
read -r x y w h < <(window_geometry "$menu")
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "menu at $x $y, $w x $h"

# "Esci", then Yes.
box=$(click_for_windows 310 384 2)
answer_message_box_default "$box"
expect_exit 0
echo "PASS"
