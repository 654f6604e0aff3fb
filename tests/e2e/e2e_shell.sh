#!/usr/bin/env bash
# The real program under X: the title screen fills the display, "Avvio" opens the
# menu, "Esci" and Yes end the program with status 0.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

start_xvfb
start_wm
start_app

title=$(wait_windows 1)
read -r x y w h < <(window_geometry "$title")
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "title screen at $x $y, $w x $h instead of the whole display"

under_wm=
[ "${NUMBRILLO_E2E_WM:-none}" != none ] && under_wm=1

# Alt+F4 asks "Vuoi uscire dal programma?"; No keeps the title screen.
if [ -n "$under_wm" ]; then
    box=$(close_for_windows 2)
    answer_message_box_no "$box"
    [ "$(wait_windows 1)" = "$title" ] || fail "No to Alt+F4 did not keep the title screen"
fi

open_menu
read -r x y w h < <(window_geometry "$MENU")
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "menu at $x $y, $w x $h"

if [ -n "$under_wm" ]; then
    # The same on the menu.
    box=$(close_for_windows 2)
    answer_message_box_no "$box"
    [ "$(wait_windows 1)" = "$MENU" ] || fail "No to Alt+F4 did not keep the menu"

    # On "Componi il 10 (1)" it asks "Vuoi tornare al menù?"; Yes leads back.
    choose_exercise "${MENU_COMPONI_10_1[@]}"
    click_at "${FORM1_TEXT1[@]}"
    xdotool type -- "4"
    box=$(close_for_windows 2)
    answer_message_box_no "$box"
    [ "$(wait_windows 1)" = "$FORM" ] || fail "No to Alt+F4 did not keep the exercise"
    box=$(close_for_windows 2)
    answer_message_box_default "$box"
    wait_new_window "$FORM" "$box" >/dev/null
fi

quit_from_menu
echo "PASS"
