# Helpers for the end-to-end tests: a private X server, the real program, real
# X input through xdotool, and screenshots read back by ImageMagick.
# shellcheck shell=bash
set -euo pipefail

: "${NUMBRILLO_BIN:?path of the numbrillo program}"
# shellcheck source=SCRIPTDIR/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
APP_PID=
XVFB_PID=
WM_PID=

# The program first, then what it ran on.
processes_at_exit() {
    echo "$APP_PID $WM_PID $XVFB_PID"
}

# The screen at a failure goes to NUMBRILLO_E2E_FAILURE_SHOT, or to fail.png
# in NUMBRILLO_E2E_SHOTS. A test whose screen is not the X root's sets
# FAIL_HOOK to a command that runs first, once: it takes the picture its own
# way and unsets DISPLAY, so that none is taken here.
FAIL_HOOK=
fail() {
    if [ -n "$FAIL_HOOK" ]; then
        local hook=$FAIL_HOOK
        FAIL_HOOK=
        "$hook" || true
    fi
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        xwininfo -root -tree 2>/dev/null | grep -i numbrillo | sed 's/^/window: /' >&2 || true
        [ -n "$WM_PID" ] && { kill -0 "$WM_PID" 2>/dev/null || echo "window manager gone" >&2; sed "s/^/wm: /" "$WORK/wm.log" >&2; }
        local shot=${NUMBRILLO_E2E_FAILURE_SHOT:-${NUMBRILLO_E2E_SHOTS:+$NUMBRILLO_E2E_SHOTS/fail.png}}
        if [ -n "$shot" ] && import -window root "$shot" 2>/dev/null; then
            echo "screen at the failure: $shot" >&2
        fi
    fi
    [ -f "$WORK/app.log" ] && sed 's/^/app: /' "$WORK/app.log" >&2
    [ -s "$WORK/xvfb.log" ] && sed 's/^/xvfb: /' "$WORK/xvfb.log" >&2
    exit 1
}

# A missing tool fails the test rather than skipping it: the test scripts
# install them all.
for tool in Xvfb xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

# shellcheck source=SCRIPTDIR/within.sh
source "$(dirname "${BASH_SOURCE[0]}")/within.sh"

# shellcheck source=SCRIPTDIR/xvfb_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.sh"

# A display of its own, so tests can run side by side.
start_xvfb() {
    start_xvfb_server "$WORK" || fail "Xvfb did not start"
    export DISPLAY=$XVFB_DISPLAY
}

# Optionally a real window manager, to show the screens behave the same under one.
start_wm() {
    case "${NUMBRILLO_E2E_WM:-none}" in
    none) ;;
    openbox)
        command -v openbox >/dev/null || fail "openbox is not installed"
        openbox --sm-disable >"$WORK/wm.log" 2>&1 &
        WM_PID=$!
        within 10 wm_running openbox || fail "openbox did not start"
        # It announces itself before it manages new windows; a window mapped
        # in between may never be shown. A desktop's manager is long up by then:
        # wait until it manages a window of our own.
        xmessage -title numbrillo-wm-probe probe >/dev/null 2>&1 &
        local probe=$!
        within 10 wm_manages numbrillo-wm-probe || fail "openbox manages no window"
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        ;;
    *) fail "unknown window manager $NUMBRILLO_E2E_WM" ;;
    esac
}

# Whether the window manager has taken on the window of the given title: it
# sets the window's WM_STATE once it manages it.
wm_manages() {
    local id
    id=$(xwininfo -name "$1" 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state'
}

# Whether the manager runs and has announced itself by name. (On a bare
# server xprop prints a line with "window" in it too.)
wm_running() {
    local id
    kill -0 "$WM_PID" 2>/dev/null || return 1
    id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$id" ] && xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qi "\"$1\""
}

# A home of its own, no audio server and no session bus (unless a test gives
# them in NUMBRILLO_E2E_PULSE and NUMBRILLO_E2E_BUS): the program must do
# without them, and the cues must not matter to the screens. Arguments go to
# the program.
start_app() {
    mkdir -p -m 700 "$WORK/run"
    env -u WAYLAND_DISPLAY -u SESSION_MANAGER HOME="$WORK" XDG_RUNTIME_DIR="$WORK/run" \
        QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="${NUMBRILLO_E2E_BUS:-unix:path=$WORK/no-bus}" \
        PULSE_SERVER="${NUMBRILLO_E2E_PULSE:-unix:$WORK/no-pulse}" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
        "$NUMBRILLO_BIN" "$@" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# The program's mapped windows, oldest first, found by their class, APP_CLASS
# (in lower case). (xdotool search misses windows while a window manager is
# reparenting them.)
APP_CLASS=numbrillo
visible_windows() {
    local id
    xwininfo -root -tree 2>/dev/null |
        awk -v class="(\"$APP_CLASS\" \"$APP_CLASS\")" 'index(tolower($0), class) {print $1}' |
        while read -r id; do
            xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' && echo $((id))
        done | sort -n
    return 0
}

# Whether the program shows `count` windows, left in SHOWN.
SHOWN=
shows_windows() {
    SHOWN=$(visible_windows)
    [ "$(printf '%s' "$SHOWN" | grep -c .)" -eq "$1" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early"
    return 1
}

# Waits until the program shows `count` windows; prints the newest.
wait_windows() {
    within 10 shows_windows "$1" || fail "expected $1 visible windows, have: $SHOWN"
    printf '%s\n' "$SHOWN" | tail -n 1
}

# Whether the program shows one window and it is none of the given ones.
shows_new_window() {
    local old
    shows_windows 1 || return 1
    for old in "$@"; do
        [ "$SHOWN" != "$old" ] || return 1
    done
}

# Waits until one window replaces the given ones (a screen and its message
# box); prints it.
wait_new_window() {
    within 10 shows_new_window "$@" || fail "no new window alone, have: $SHOWN"
    echo "$SHOWN"
}

# Position and size of a window as "x y width height".
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

# shellcheck source=SCRIPTDIR/controls.sh
source "$(dirname "${BASH_SOURCE[0]}")/controls.sh"

# The controls the tests press, by name, as "x y" in pixels of the window's
# inside. On an exercise screen the menu bar, MENU_BAR pixels high, lies above
# the client area.
# shellcheck disable=SC2034 # used by the scripts that source this file
{
    centre_of AVVIO FormAvvio BottoneAvvio
    centre_of MENU_ESCI FormMenu Command1
    centre_of MENU_COMPONI_10_1 FormMenu Command2
    centre_of MENU_COMPONI_10_2 FormMenu Command3
    centre_of MENU_COMPONI_100_3 FormMenu Command6
    centre_of FORM1_TEXT1 Form1 Text1
    centre_of FORM1_ESCI Form1 BottoneEsci
    place_of at Form1 menuBar
    MENU_BAR=${at[3]}
    # Both counters of an exercise screen, "Esatti" and "Errati": one of them
    # changes with every judged answer (answer below).
    place_of at Form1 EtichettaEsatti
    COUNTERS=70x105+$((at[0] - 2))+$((at[1] - 5))
    unset at
}

# Puts the pointer over a message box and waits until it has the focus, with
# or without a window manager.
point_at_box() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 4))
    within 5 has_focus "$1" || fail "the message box did not take the focus"
}

# Whether keys go to the window: it has the X focus, or no window has it and
# the focus follows the pointer (as Wine leaves it without a window manager)
# with the pointer over the window.
has_focus() {
    local focused under
    if focused=$(xdotool getwindowfocus 2>/dev/null) && [ -n "$focused" ] && [ "$((focused))" -gt 1 ]; then
        [ "$((focused))" -eq "$(($1))" ]
        return
    fi
    under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
    [ -n "$under" ] && [ "$((under))" -eq "$(($1))" ]
}

# Types an answer into the focused box and sends it with Enter; returns once
# the program has judged it: the picture of the screen's counters, the region
# in COUNTERS, has changed.
counters() {
    convert x:root -crop "$COUNTERS" +repage -format '%#' info:
}

counters_differ_from() {
    [ "$(counters)" != "$1" ]
}

answer() {
    local before
    before=$(counters)
    xdotool type -- "$1"
    xdotool key Return
    within 10 counters_differ_from "$before" || fail "the answer $1 was not judged"
}

# Where a drill shows its face icons, the menu bar's height included.
DRILL_ICONS=140x140+490+0

# The question of "Componi il 10 (1)" is drawn at random: answers 0 to 10 in
# turn until the laughing face shows, each wrong one showing the sad face, and
# leaves the right one in RIGHT (which is also how many were wrong before it).
# The command in the arguments, if any, runs before each answer.
find_right_answer() {
    local n face
    for n in 0 1 2 3 4 5 6 7 8 9 10; do
        [ $# -eq 0 ] || "$@"
        answer "$n"
        face=$(face_in "$DRILL_ICONS")
        if [ "$face" = laughing ]; then
            RIGHT=$n
            return 0
        fi
        [ "$face" = sad ] || fail "after $n the icons show: $face"
    done
    fail "no answer from 0 to 10 was taken as right"
}

# Answers the message box now on top with its default button (Yes) from the
# keyboard, with the pointer over it so it has the focus with or without a
# window manager.
answer_message_box_default() {
    point_at_box "$1"
    # Not with --window: xdotool sends each event to a window through the
    # server only while it has the focus, so once the box closed on the press
    # the release went round the server, Return stayed down and its repeat
    # answered the next box.
    xdotool key Return
}

# From the menu, "Esci" and Yes to "Vuoi uscire dal programma?": the program
# ends with status 0.
quit_from_menu() {
    local box
    # shellcheck disable=SC2046 # x and y
    box=$(click_for_windows $(at_scale "${MENU_ESCI[@]}") 2)
    answer_message_box_default "$box"
    expect_exit 0
}

# From a drill screen (window `form`): "Esci" and Yes back to the menu, then
# out of the program from there.
leave_drill_and_quit() {
    local form=$1 box
    box=$(click_for_windows "${FORM1_ESCI[@]}" 2)
    answer_message_box_default "$box"
    wait_new_window "$form" "$box" >/dev/null
    quit_from_menu
}

# Answers the message box now on top with No from the keyboard: Tab, then
# Enter, whose release reaches the screen below.
answer_message_box_no() {
    point_at_box "$1"
    xdotool key Tab
    xdotool key Return
}

# Asks the window manager to close the active window with Alt+F4 until the
# program's windows change, then waits for `count` windows; prints the newest.
close_for_windows() {
    local count=$1 before
    before=$(visible_windows)
    for _ in 1 2 3; do
        xdotool key alt+F4
        if within 3 windows_differ_from "$before"; then
            wait_windows "$count"
            return 0
        fi
    done
    fail "Alt+F4 changed no window"
}

screenshot() {
    import -window root "$1"
}

# Waits until a region of the screen ("WIDTHxHEIGHT+X+Y", or the whole screen
# if empty) shows the same picture twice in a row, for at most $2 seconds:
# under load a repaint can be caught half drawn. Keeps the picture in the
# file $3, if given.
wait_still() {
    local look=(convert x:root) before='' now deadline=$((SECONDS + $2))
    [ -z "$1" ] || look+=(-crop "$1" +repage)
    [ -z "${3:-}" ] || look+=(-write "$3")
    while :; do
        now=$("${look[@]}" -format '%#' info:)
        [ "$now" = "$before" ] && return 0
        ((SECONDS < deadline)) || return 1
        before=$now
        sleep 0.1
    done
}

# The colours of points of the screen given as "x,y", as #RRGGBB separated by
# blanks, all from one grab; the same whatever depth ImageMagick reads it in.
colours_at() {
    local format='' point channel values i colours=()
    for point in "$@"; do
        for channel in r g b; do
            format+="%[fx:round(255*p{$point}.$channel)] "
        done
    done
    read -r -a values < <(convert x:root -format "$format" info:)
    [ "${#values[@]}" -eq $((3 * $#)) ] || return 1
    for ((i = 0; i < ${#values[@]}; i += 3)); do
        colours+=("$(printf '#%02X%02X%02X' "${values[i]}" "${values[i + 1]}" "${values[i + 2]}")")
    done
    echo "${colours[*]}"
}

# Whether the points after the first argument show the colours in it, as
# colours_at prints them.
shows_colours() {
    [ "$(colours_at "${@:2}")" = "$1" ]
}

# How many pixels of one colour (#RRGGBB) a screenshot holds.
count_colour() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

app_ended() {
    ! kill -0 "$APP_PID" 2>/dev/null
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 status=0
    within 10 app_ended || fail "the program did not end"
    wait "$APP_PID" || status=$?
    APP_PID=
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# Which face icon a region of the screen shows ("laughing", "sad", "both" or
# "none"), told by colours only the faces have: the laughing tongue and the
# sad face's tear. The region is "WIDTHxHEIGHT+X+Y".
FACE_TONGUE='#FF7A8A'
FACE_TEAR='#5CC0FF'
face_in() {
    import -window root -crop "$1" +repage "$WORK/face.png"
    face_of "$WORK/face.png"
}

# The same for a picture of the region alone.
face_of() {
    local tongue tear
    tongue=$(count_colour "$1" "$FACE_TONGUE")
    tear=$(count_colour "$1" "$FACE_TEAR")
    if [ "$tongue" -gt 0 ] && [ "$tear" -gt 0 ]; then
        echo both
    elif [ "$tongue" -gt 0 ]; then
        echo laughing
    elif [ "$tear" -gt 0 ]; then
        echo sad
    else
        echo none
    fi
}

# Whether a region shows the given face; a screen just mapped may not have
# drawn it yet.
shows_face() {
    [ "$(face_in "$1")" = "$2" ]
}

windows_differ_from() {
    [ "$(visible_windows)" != "$1" ]
}

# Clicks at x y until the set of the program's windows changes (a click that
# arrives while a new window is still settling is lost), then waits for
# `count` windows and prints the newest.
click_for_windows() {
    local x=$1 y=$2 count=$3 before
    before=$(visible_windows)
    for _ in 1 2 3 4 5; do
        click_at "$x" "$y"
        if within 3 windows_differ_from "$before"; then
            wait_windows "$count"
            return 0
        fi
    done
    fail "clicking at $x $y changed no window"
}

# A point "x y" of the layout, in pixels unscaled, on a display where the
# screens are drawn SCALE times their size (1 unless a test sets it).
SCALE=1
at_scale() {
    awk -v f="$SCALE" -v x="$1" -v y="$2" 'BEGIN {printf "%d %d\n", x * f + 0.5, y * f + 0.5}'
}

# From the title screen, "Avvio": waits for the menu to replace it. Leaves
# both windows in TITLE and MENU.
TITLE='' MENU='' FORM=''
open_menu() {
    TITLE=$(wait_windows 1)
    # shellcheck disable=SC2046 # x and y
    MENU=$(click_for_windows $(at_scale "${AVVIO[@]}") 1)
    [ "$MENU" != "$TITLE" ] || fail "\"Avvio\" did not replace the title screen"
}

# From the menu, the exercise of the button at x y: waits for its screen to
# replace the menu, and leaves its window in FORM.
choose_exercise() {
    # shellcheck disable=SC2046 # x and y
    FORM=$(click_for_windows $(at_scale "$1" "$2") 1)
    [ "$FORM" != "$MENU" ] || fail "the menu did not give way to the exercise at $1 $2"
}

# From the title screen through the menu to the exercise of the menu's button
# at x y.
open_exercise() {
    open_menu
    choose_exercise "$@"
}
