#!/usr/bin/env bash
# "Componi il 10 (1)" in the real program under X: a wrong and a right answer
# typed and sent with Enter, then "Esci" and Yes lead back to the menu.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Where the face icons stand, the menu bar's height included.
ICONS=140x140+490+0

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
[ "$(face_in $ICONS)" = sad ] || fail "a wrong answer did not show the sad face alone"

# The question is drawn at random: one of 0 to 10 makes it up to 10, and a
# wrong answer keeps the question.
right=
for n in 0 1 2 3 4 5 6 7 8 9 10; do
    answer "$n"
    face=$(face_in $ICONS)
    if [ "$face" = laughing ]; then
        right=$n
        break
    fi
    [ "$face" = sad ] || fail "after $n the icons show: $face"
done
[ -n "$right" ] || fail "no answer from 0 to 10 was taken as right"
echo "right answer: $right"

# "Esci" and Yes back on the menu, whose "Esci" asks to quit.
leave_drill_and_quit "$form"
echo "PASS"
