#!/usr/bin/env bash
# Takes the README's and the AppStream metadata's pictures of the title
# screen, the menu and every exercise screen from the real program under its
# own Xvfb. Run after a build: scripts/screenshots.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export NUMBRILLO_BIN=${1:-$root/build}/bin/numbrillo
source "$root/tests/e2e/lib.sh"

# The design area: the largest screen as drawn.
shoot() {
    sleep 0.5
    import -window root -crop 702x605+0+0 +repage "$root/docs/$1.png"
    written+=" docs/$1.png"
}
written=

start_xvfb
start_app
wait_windows 1 >/dev/null
shoot avvio
open_menu
shoot menu

# Each exercise from its menu button; back to the menu through "Esci" (a
# button where there are two counters, else the menu bar's entry) and Yes.
for screen in "form1 138 56 576 321" "form2 138 112 20 8" "form3 138 176 576 321" \
    "form4 138 232 20 8" "form5 138 288 20 8" "form6 370 112 20 8" "form7 370 168 20 8" \
    "form8 370 56 20 8"; do
    read -r name x y esci_x esci_y <<<"$screen"
    choose_exercise "$x" "$y"
    shoot "$name"
    box=$(click_for_windows "$esci_x" "$esci_y" 2)
    answer_message_box_default "$box"
    MENU=$(wait_new_window "$FORM" "$box")
done

# At the whiteboard: the number pad below the drill's answer box, and below the
# associative board once its three sums are made.
kill "$APP_PID"
wait "$APP_PID" || true
start_app --lavagna
open_exercise "${MENU_COMPONI_10_1[@]}"
shoot form1-lavagna
box=$(click_for_windows 576 321 2)
answer_message_box_default "$box"
MENU=$(wait_new_window "$FORM" "$box")
choose_exercise 370 168
for box in 0 1 2 3 4 5; do
    xdotool mousemove $((52 + 80 * box)) 82 click 1
done
shoot form7-lavagna
echo "written:$written"
