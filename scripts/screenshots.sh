#!/usr/bin/env bash
# Takes the README's and the AppStream metadata's pictures of the title
# screen, the menu and every exercise screen from the real program under its
# own Xvfb. Run after a build: scripts/screenshots.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export NUMBRILLO_BIN=${1:-$root/build}/bin/numbrillo
source "$root/tests/support/lib.sh"

# The design area: the largest screen as drawn.
place_of AREA FormAvvio window
shoot() {
    sleep 0.5
    import -window root -crop "${AREA[2]}x${AREA[3]}+0+0" +repage "$root/docs/$1.png"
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
for screen in "Form1 Command2 BottoneEsci" "Form2 Command3 mnuEsci" "Form3 Command5 BottoneEsci" \
    "Form4 Command4 mnuEsci" "Form5 Command6 mnuEsci" "Form6 Command7 mnuEsci" \
    "Form7 Command8 mnuEsci" "Form8 Command9 mnuEsci"; do
    read -r name button esci <<<"$screen"
    centre_of at FormMenu "$button"
    choose_exercise "${at[@]}"
    shoot "${name,,}"
    centre_of at "$name" "$esci"
    box=$(click_for_windows "${at[@]}" 2)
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
box=$(click_for_windows "${FORM1_ESCI[@]}" 2)
answer_message_box_default "$box"
MENU=$(wait_new_window "$FORM" "$box")
centre_of at FormMenu Command8
choose_exercise "${at[@]}"
for box in 0 1 2 3 4 5; do
    centre_of at Form7 "Label3($box)"
    xdotool mousemove "${at[@]}" click 1
done
shoot form7-lavagna
echo "written:$written"
