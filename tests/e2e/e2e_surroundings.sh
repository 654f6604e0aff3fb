#!/usr/bin/env bash
# The real program in poor surroundings, chosen by NUMBRILLO_E2E_SOUNDS:
#   missing   no "suoni" folder beside the program
#   corrupt   cues of random bytes, one behind a WAV header
#   empty     cues of no bytes
#   folders   a folder where each cue should be
#   no_server the real cues, but no audio server to play them on
# It starts, "Componi il 10 (1)" is answered wrong and right with the faces and
# counters moving as they should, and Yes on the exit question ends it with 0.
#   sigterm   the real cues on a real audio server: SIGTERM while a cue plays
#             ends the program at once, killed by the signal as any program.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

case=${NUMBRILLO_E2E_SOUNDS:?which surroundings}
# The counters' labels.
place_of at Form1 EtichettaEsatti
ESATTI=100x40+$((at[0] - 2))+$((at[1]))
place_of at Form1 EtichettaErrati
ERRATI=100x40+$((at[0] - 2))+$((at[1]))

# Both counters: one changes with every judged answer.
COUNTERS=100x100+$((at[0] - 2))+$((at[1] - 56))

# The program and its sound plugin in a folder of their own, with the "suoni"
# the case asks for.
program_dir=$WORK/program
mkdir -p "$program_dir"
cp "$NUMBRILLO_BIN" "$program_dir/numbrillo"
cp "$NUMBRILLO_FEEDBACK_PLUGIN" "$program_dir/"
real_cues=$(dirname "$NUMBRILLO_BIN")/suoni
read -ra cues <<<"$NUMBRILLO_CUE_FILES"
case $case in
missing) ;;
corrupt)
    mkdir "$program_dir/suoni"
    for cue in "${cues[@]}"; do
        head -c 3000 /dev/urandom >"$program_dir/suoni/$cue"
    done
    { printf 'RIFF\377\377\377\177WAVEfmt \020\000\000\000'; head -c 3000 /dev/urandom; } \
        >"$program_dir/suoni/${cues[0]}"
    ;;
empty)
    mkdir "$program_dir/suoni"
    for cue in "${cues[@]}"; do
        : >"$program_dir/suoni/$cue"
    done
    ;;
folders)
    for cue in "${cues[@]}"; do
        mkdir -p "$program_dir/suoni/$cue"
    done
    ;;
no_server | sigterm)
    [ -f "$real_cues/${cues[0]}" ] || fail "no cues at $real_cues"
    cp -r "$real_cues" "$program_dir/suoni"
    ;;
*) fail "unknown surroundings $case" ;;
esac

# A real audio server of the test's own, except where its absence is the case.
# shellcheck source=../support/pulse_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/pulse_server.sh"
PULSE_PID=
pulse_address="unix:$WORK/no-pulse"
start_test_pulse() {
    start_private_pulse "$WORK" test_sink --exit-idle-time=-1 --disallow-exit ||
        fail "the test's audio server did not start"
    pulse_address=$PULSE_SERVER
}
trap 'stop_processes "$PULSE_PID"; cleanup' EXIT
[ "$case" = no_server ] || start_test_pulse

start_program() {
    mkdir -m 700 "$WORK/run"
    env -u WAYLAND_DISPLAY -u SESSION_MANAGER HOME="$WORK" XDG_RUNTIME_DIR="$WORK/run" \
        QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
        PULSE_SERVER="$pulse_address" PULSE_CLIENTCONFIG="$WORK/client.conf" \
        LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
        "$program_dir/numbrillo" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# A picture of a region once it is still.
crop() {
    wait_still "$1" 5 "$2" || fail "the region $1 did not settle"
}

# Whether a region shows black digits: the counters are drawn.
shows_digits() {
    [ "$(convert x:root -crop "$1" +repage -fuzz 25% -fill white +opaque black -negate \
        -format '%[fx:mean > 0]' info:)" = 1 ]
}

# The counters' pictures are kept with NUMBRILLO_E2E_SHOTS, to look at.
keep_pictures() {
    [ -n "${NUMBRILLO_E2E_SHOTS:-}" ] || return 0
    mkdir -p "$NUMBRILLO_E2E_SHOTS"
    cp "$WORK"/esatti*.png "$WORK"/errati*.png "$NUMBRILLO_E2E_SHOTS"/ 2>/dev/null || true
}

# The same black text, whatever background the question brought: the edges
# of the letters blend into it, so a few pixels may differ; another number
# differs in a hundred or more.
# Whether two pictures of a counter show the same number. Only the dark
# pixels of the digits count; where the background colour has changed, the
# digits' smoothed edges come out apart (on blue, a "1" gains about a third
# more dark pixels), so up to half the digits' pixels may differ: another
# number differs by far more ("0" and "1": 1.7 times the ink).
same_picture() {
    local a=$WORK/a.png b=$WORK/b.png differ ink
    convert "$1" -fuzz 25% -fill white +opaque black "$a"
    convert "$2" -fuzz 25% -fill white +opaque black "$b"
    differ=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
    ink=$(convert "$a" -negate -format '%[fx:round(mean*w*h)]' info:)
    [ "${differ%%.*}" -lt 20 ] || [ "${differ%%.*}" -le $((ink / 2)) ]
}

start_xvfb
start_program
open_exercise "${MENU_COMPONI_10_1[@]}"
within 10 shows_digits "$ESATTI" || fail "Esatti shows no number"
within 10 shows_digits "$ERRATI" || fail "Errati shows no number"
crop $ESATTI "$WORK/esatti0.png"
crop $ERRATI "$WORK/errati0.png"

# Wrong: the sad face, Errati moves and Esatti does not.
click_at "${FORM1_TEXT1[@]}"
answer -1
[ "$(face_in "$DRILL_ICONS")" = sad ] || fail "a wrong answer did not show the sad face alone"
crop $ESATTI "$WORK/esatti1.png"
crop $ERRATI "$WORK/errati1.png"
same_picture "$WORK/esatti0.png" "$WORK/esatti1.png" || fail "Esatti changed on a wrong answer"
! same_picture "$WORK/errati0.png" "$WORK/errati1.png" || fail "Errati stayed at 0 after a wrong answer"

if [ "$case" = sigterm ]; then
    # Any answer starts a cue.
    xdotool type -- 0
    xdotool key Return
    # Wait for a cue to be playing: the program's stream on the server.
    playing() {
        PULSE_SERVER="unix:$WORK/pulse.sock" PULSE_CLIENTCONFIG="$WORK/client.conf" \
            pactl list short sink-inputs | grep -q .
    }
    within 5 playing || fail "no cue reached the audio server"
    start=$(date +%s%N)
    kill -TERM "$APP_PID"
    within 2 app_ended || fail "the program outlived SIGTERM by 2 s"
    status=0
    wait "$APP_PID" || status=$?
    APP_PID=
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    [ "$status" -eq 143 ] || fail "status $status after SIGTERM, expected 143"
    echo "ended ${elapsed_ms} ms after SIGTERM"
    echo "PASS"
    exit 0
fi

# Right: one of 0 to 10 makes the question up to 10.
find_right_answer
crop $ESATTI "$WORK/esatti2.png"
crop $ERRATI "$WORK/errati2.png"
! same_picture "$WORK/esatti0.png" "$WORK/esatti2.png" || fail "Esatti stayed at 0 after a right answer"
if [ "$RIGHT" -eq 0 ]; then
    same_picture "$WORK/errati1.png" "$WORK/errati2.png" || fail "Errati changed on a right answer"
fi

keep_pictures
leave_drill_and_quit "$FORM"
grep -qiE 'AddressSanitizer|runtime error|LeakSanitizer' "$WORK/app.log" && fail "a sanitizer report"
echo "PASS"
