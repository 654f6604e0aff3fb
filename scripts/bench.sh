#!/usr/bin/env bash
# Installs what is missing, builds Numbrillo and its benchmarks in Release and
# measures the program side by side with bare Qt programs, under private X
# servers (1024x768) and a private PulseAudio server with a null sink. Prints
# a table and writes the same figures to build-bench/results.json. Asserts no
# times: a benchmark reports, it does not fail on a figure.
#   bench.sh [memory]     memory: the peak memory figures alone
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BENCH_PACKAGES=(xvfb x11-utils xdotool pulseaudio pulseaudio-utils libx11-dev libxdamage-dev
    libxtst-dev python3 qt6-multimedia-dev)
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
ensure_locales it_IT.UTF-8

BUILD=$NUMBRILLO_ROOT/build-bench
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DNUMBRILLO_BENCHMARKS=ON >/dev/null

NUMBRILLO=$BUILD/bin/numbrillo
B=$BUILD/bench
# shellcheck source=../tests/support/work_folder.sh
source "$NUMBRILLO_ROOT/tests/support/work_folder.sh"
SAMPLES=$BUILD/samples
rm -rf "$SAMPLES"
mkdir -p "$SAMPLES"

# A private home, runtime folder and session; no session bus.
mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run XDG_CONFIG_HOME=$WORK/home/.config
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-bus
unset WAYLAND_DISPLAY SESSION_MANAGER

# X servers of their own, from the tests' shared starter.
# shellcheck source=../tests/support/xvfb_server.sh
source "$NUMBRILLO_ROOT/tests/support/xvfb_server.sh"

# The audio server of the tests: a null sink, test_sink, as the default.
# shellcheck source=../tests/support/pulse_server.sh
source "$NUMBRILLO_ROOT/tests/support/pulse_server.sh"
start_private_pulse "$WORK" test_sink --exit-idle-time=-1 --disallow-exit
PIDS+=("$PULSE_PID")
# A recorder on the monitor keeps the idle null sink rendering in small
# blocks, as a desktop's sound card would, rather than in 2-second ones.
parec -d test_sink.monitor --latency-msec=10 >/dev/null 2>&1 &
PIDS+=($!)

start_xvfb_server "$WORK/xvfb-a" || { cat "$WORK/xvfb-a/xvfb.log"; exit 1; }
PIDS+=("$XVFB_PID")
DISPLAY_A=$XVFB_DISPLAY
start_xvfb_server "$WORK/xvfb-b" || { cat "$WORK/xvfb-b/xvfb.log"; exit 1; }
PIDS+=("$XVFB_PID")
DISPLAY_B=$XVFB_DISPLAY
export DISPLAY=$DISPLAY_A
echo "numbrillo: benchmarking on $(nproc) cores, X servers $DISPLAY_A and $DISPLAY_B"

ONLY=${1:-}
if [ "$ONLY" != memory ]; then
    # 1. Start-up, from outside: runs alternate between the two programs.
    echo "numbrillo: start-up (20 runs each)"
    for _ in $(seq 20); do
        "$B/damage_probe" startup 500 -- "$B/bare_label" 2>>"$WORK/startup.log" |
            sed 's/^/startup, bare label\t/' >>"$SAMPLES/startup.txt"
        "$B/damage_probe" startup 500 -- "$NUMBRILLO" 2>>"$WORK/startup.log" |
            sed 's/^/startup, Numbrillo\t/' >>"$SAMPLES/startup.txt" || { cat "$WORK/startup.log" >&2; exit 1; }
    done

    # 2 and 3. Reactions and screen changes in process, on the real X server.
    echo "numbrillo: reactions and screen changes in process (1,000 of each at least)"
    "$B/bench_reactions" 100 "$SAMPLES/reactions.txt" 2>"$WORK/reactions.log" ||
        { cat "$WORK/reactions.log" >&2; exit 1; }
fi

# Pointer clicks and keys from outside, at display coordinates.
click() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.3; }
# The message box on top, answered with its default button, Yes.
answer_yes() {
    local id x y
    id=$(xdotool search --sync --onlyvisible --name '^Numbrillo$' | tail -n 1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$((X + WIDTH / 2))
    y=$((Y + HEIGHT / 4))
    xdotool mousemove --sync "$x" "$y"
    sleep 0.2
    key Return
}
# Where the screens place the buttons pressed here.
# shellcheck source=../tests/support/controls.sh
source "$NUMBRILLO_ROOT/tests/support/controls.sh"
centre_of AVVIO FormAvvio BottoneAvvio
# The menu's exercises: the screen, the menu button that opens it, how it is
# answered.
MENU=(
    "Form1 Command2 drill" "Form3 Command5 drill" "Form2 Command3 tiles" "Form4 Command4 tiles"
    "Form5 Command6 grid" "Form6 Command7 grid" "Form8 Command9 grid" "Form7 Command8 associative"
)
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
idle() {
    local pid=$1 name=$2 seconds=$3 ref=${4:-} before after rbefore rafter
    [ "$seconds" -gt 0 ] || return 0
    sleep 1
    before=$(cpu_ns "$pid")
    [ -n "$ref" ] && rbefore=$(cpu_ns "$ref")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    printf 'idle CPU, Numbrillo\t%s\n' "$(((after - before) / 1000))e-3" >>"$SAMPLES/idle.txt"
    printf 'idle CPU, Numbrillo %s\t%s\n' "$name" "$(((after - before) / 1000))e-3" >>"$SAMPLES/idle.txt"
    if [ -n "$ref" ]; then
        rafter=$(cpu_ns "$ref")
        printf 'idle CPU, bare label\t%s\n' "$(((rafter - rbefore) / 1000))e-3" >>"$SAMPLES/idle.txt"
    fi
}
# "Esci" on the menu bar of the screens without an "Esci" button.
click_menu_esci() {
    local at
    centre_of at "$1" mnuEsci
    click "${at[@]}"
}
# From the menu, with $2 seconds of idling on each screen: every exercise
# opened, answered on, and left again.
trip() {
    local pid=$1 seconds=$2 ref=${3:-} entry name button kind at from to i
    for entry in "${MENU[@]}"; do
        read -r name button kind <<<"$entry"
        centre_of at FormMenu "$button"
        click "${at[@]}"
        idle "$pid" "$name" "$seconds" "$ref"
        case $kind in
        drill)
            xdotool type 3
            key Return
            centre_of at "$name" BottoneEsci
            click "${at[@]}"
            ;;
        tiles)
            # A tile dragged onto the box's last place, then "Verifica".
            centre_of from "$name" "Label3(0)"
            centre_of to "$name" "Label4(3)"
            xdotool mousemove --sync "${from[@]}" mousedown 1 \
                mousemove --sync $(((from[0] + to[0]) / 2)) $(((from[1] + to[1]) / 2)) \
                mousemove --sync "${to[@]}" mouseup 1
            sleep 0.3
            centre_of at "$name" SSCommand1
            click "${at[@]}"
            click_menu_esci "$name"
            ;;
        grid)
            # The first two boxes, a pair.
            for i in 0 1; do
                centre_of at "$name" "Label3($i)"
                click "${at[@]}"
            done
            click_menu_esci "$name"
            ;;
        associative)
            for i in 0 1 2 3 4 5; do
                centre_of at "$name" "Label3($i)"
                click "${at[@]}"
            done
            xdotool type 1
            key Return
            click_menu_esci "$name"
            ;;
        esac
        answer_yes
    done
}
# The peak resident memory of a process, in MB.
peak_mb() {
    LC_ALL=C awk '/VmHWM/ {print $2 / 1024}' "/proc/$1/status"
}
# The program from its start, with $1 seconds of idling on each screen: the
# title screen, then "Avvio" and a trip through every exercise; its peak
# memory then, and with $3 given, how much 15 more trips raise it, and how
# much 15 trips after those: what the first visits leave in Qt's caches (the
# glyphs of numbers not yet drawn, say) is in the one and not in the other.
walk() {
    local seconds=$1 ref=${2:-} more=${3:-} pid peak
    "$NUMBRILLO" >/dev/null 2>&1 &
    pid=$!
    PIDS+=("$pid")
    xdotool search --sync --onlyvisible --class numbrillo >/dev/null
    sleep 0.5
    idle "$pid" FormAvvio "$seconds" "$ref"
    click "${AVVIO[@]}"
    idle "$pid" FormMenu "$seconds" "$ref"
    trip "$pid" "$seconds" "$ref"
    peak=$(peak_mb "$pid")
    printf 'peak memory, Numbrillo\t%s\n' "$peak" >>"$SAMPLES/memory.txt"
    if [ -n "$more" ]; then
        local kind before
        for kind in "15 more trips" "15 trips after those"; do
            before=$(peak_mb "$pid")
            for _ in $(seq 15); do
                trip "$pid" 0
            done
            LC_ALL=C awk -v kind="$kind" -v before="$before" -v after="$(peak_mb "$pid")" \
                'BEGIN {printf "peak memory growth over %s, Numbrillo\t%s\n", kind, after - before}' \
                >>"$SAMPLES/memory.txt"
        done
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
# The bare label's peak memory, without sound and, given a cue file, with one
# cue played from the sound server's cache.
label_memory() {
    local pid name=bare_label kind="bare label"
    if [ $# -gt 0 ]; then
        name=bare_label_sound
        kind="bare label with sound"
    fi
    "$B/$name" "$@" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --class "$name" >/dev/null
    sleep 1
    printf 'peak memory, %s\t%s\n' "$kind" "$(peak_mb "$pid")" >>"$SAMPLES/memory.txt"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# 5. Peak memory after every screen, alternating with the bare labels; in the
# first run, what 15 more trips through every screen add to it, and 15 after.
echo "numbrillo: peak memory (3 runs each, 30 more trips in the first)"
for run in 1 2 3; do
    label_memory
    label_memory "$BUILD/bin/suoni/si1.wav"
    if [ "$run" = 1 ]; then
        walk 0 "" more
    else
        walk 0
    fi
done
# Not exec: the cleanup trap must still stop the servers.
if [ "$ONLY" = memory ]; then
    python3 "$NUMBRILLO_ROOT/bench/report.py" "$SAMPLES" "$BUILD/results.json"
    exit
fi

# 6. Idle CPU: 10 s on each screen, beside the bare label idling on the other
# X server over the same seconds.
echo "numbrillo: idle CPU (10 s on each screen)"
DISPLAY=$DISPLAY_B "$B/bare_label" >/dev/null 2>&1 &
LABEL_PID=$!
PIDS+=("$LABEL_PID")
walk 10 "$LABEL_PID"

# The Enter on the drill from outside: real key presses through XTest and the
# screen's changes through X Damage, alternating press by press with the bare
# line edit on the other X server.
echo "numbrillo: Enter from outside (300 each)"
kill "$LABEL_PID" 2>/dev/null || true
"$NUMBRILLO" >/dev/null 2>&1 &
APP=$!
PIDS+=("$APP")
DISPLAY=$DISPLAY_B "$B/bare_line_edit" >/dev/null 2>&1 &
PIDS+=($!)
xdotool search --sync --onlyvisible --class numbrillo >/dev/null
sleep 0.5
click "${AVVIO[@]}"
centre_of at FormMenu Command2
click "${at[@]}"
# The pointer rests on the drill's answer box.
centre_of at Form1 Text1
xdotool mousemove --sync "${at[@]}"
DISPLAY=$DISPLAY_B xdotool search --sync --onlyvisible --class bare_line_edit >/dev/null
DISPLAY=$DISPLAY_B xdotool mousemove --sync 500 400
sleep 0.5
"$B/damage_probe" keys 300 30 "$DISPLAY_A" "$DISPLAY_B" |
    awk '{print ($1 == 0 ? "Enter from outside, Numbrillo drill" : "Enter from outside, bare line edit") "\t" $2}' \
        >>"$SAMPLES/outside.txt"

# 4. Sound, against the null sink's monitor.
echo "numbrillo: sound (50 cues heard, 5,000 started)"
"$B/bench_sound" "$BUILD/bin/suoni" "$SAMPLES/sound.txt" 2>"$WORK/sound.log" ||
    { cat "$WORK/sound.log" >&2; exit 1; }

python3 "$NUMBRILLO_ROOT/bench/report.py" "$SAMPLES" "$BUILD/results.json"
