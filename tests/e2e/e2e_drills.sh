#!/usr/bin/env bash
# "Componi il 10 (1)" in the real program under X: a wrong and a right answer
# typed and sent with Enter, then "Esci" and Yes lead back to the menu.
# With NUMBRILLO_E2E_PAD=1 the program starts with --lavagna, as at a
# whiteboard that passes a finger on as the mouse: the number pad is there
# from the start, and the answers are clicked on it, no key pressed.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

start_xvfb
start_wm
if [ "${NUMBRILLO_E2E_PAD:-0}" = 1 ]; then
    # The pad's keys: "Tasto0" to "Tasto9" and "TastoInvio".
    pad_key() {
        local at
        centre_of at Form1 "Tasto$1"
        echo "${at[@]}"
    }
    answer() {
        local before digit
        before=$(counters)
        for digit in $(grep -o . <<<"$1") Invio; do
            # shellcheck disable=SC2046
            click_at $(pad_key "$digit")
        done
        within 10 counters_differ_from "$before" || fail "the answer $1 was not judged"
    }
    WRONG=99
    start_app --lavagna
else
    WRONG=-1
    start_app
fi
# "Componi il 10 (1)".
open_exercise "${MENU_COMPONI_10_1[@]}"

# The answer box, below the question.
click_at "${FORM1_TEXT1[@]}"
answer "$WRONG"
[ "$(face_in "$DRILL_ICONS")" = sad ] || fail "a wrong answer did not show the sad face alone"

# A wrong answer keeps the question, so one of 0 to 10 is right.
find_right_answer
echo "right answer: $RIGHT"

# "Esci" and Yes back on the menu, whose "Esci" asks to quit.
leave_drill_and_quit "$FORM"
echo "PASS"
