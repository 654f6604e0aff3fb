#!/usr/bin/env bash
# "Componi il 10 (1)" in the real program under X: a wrong and a right answer
# typed and sent with Enter, then "Esci" and Yes lead back to the menu.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_xvfb
start_wm
start_app
wait_windows 1 >/dev/null
click_for_windows "${AVVIO[@]}" 1 >/dev/null

# "Componi il 10 (1)".
form=$(click_for_windows "${MENU_COMPONI_10_1[@]}" 1)

# The answer box, below the question.
click_at "${FORM1_TEXT1[@]}"
answer -1
[ "$(face_in "$DRILL_ICONS")" = sad ] || fail "a wrong answer did not show the sad face alone"

# A wrong answer keeps the question, so one of 0 to 10 is right.
find_right_answer
echo "right answer: $RIGHT"

# "Esci" and Yes back on the menu, whose "Esci" asks to quit.
leave_drill_and_quit "$form"
echo "PASS"
