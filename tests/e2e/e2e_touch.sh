#!/usr/bin/env bash
# The program played by a finger alone, through GNOME's compositor: mutter
# turns the touches of its remote-desktop session into real touch events for
# the program, a Wayland client or (NUMBRILLO_E2E_QPA=xcb) an XWayland one. No
# key is pressed. The answers go in on the on-screen pad of "Componi il 10 (1)"
# and of "proprietà associativa"; the faces and counters are read from the
# screen's pixels, the numbers to answer from the accessibility tree.
#
# mutter runs headless: only its native backend makes a touchscreen for the
# remote-desktop session (nested in an X server it has none), and the screen
# cast it needs for that stream gives the pictures of the Wayland client too,
# which no X screenshot can see.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
# shellcheck source=SCRIPTDIR/../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
QPA=${NUMBRILLO_E2E_QPA:-wayland}
for tool in mutter Xwayland pipewire wireplumber dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gst", "1.0"); from gi.repository import Gst' \
    2>/dev/null || fail "GStreamer's introspection for Python is not installed"

PIPEWIRE_PID=
WIREPLUMBER_PID=
MUTTER_PID=
HELPER_PID=
# Whether a process of ours runs (one that ended stays a zombie until waited
# for).
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Ends a process of ours, by force if it has not ended within 5 s.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        alive "$1" || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The program first, then what it ran on, then the buses.
stop_all() {
    local pid
    for pid in $APP_PID $HELPER_PID $MUTTER_PID $WIREPLUMBER_PID $PIPEWIRE_PID; do
        stop_process "$pid"
    done
    APP_PID=
    # mutter's X display placeholder, should mutter have ended without it.
    if [ -s "$WORK/x-display" ]; then
        read -r pid _ <"$WORK/x-display"
        kill "$pid" 2>/dev/null || true
    fi
    stop_accessibility_bus
    cleanup
}
trap stop_all EXIT

# The screen at a failure is the screen cast's, the X root of lib.sh's fail
# being no picture of a Wayland screen.
touch_failure() {
    if [ -n "$HELPER_PID" ] && [ -n "${NUMBRILLO_E2E_FAILURE_SHOT:-}" ] &&
        send_remote shot "$WORK/fail.ppm" 2>/dev/null; then
        convert "$WORK/fail.ppm" "$NUMBRILLO_E2E_FAILURE_SHOT" &&
            echo "screen at the failure: $NUMBRILLO_E2E_FAILURE_SHOT" >&2
    fi
    for log in mutter remote; do
        [ -s "$WORK/$log.log" ] && sed "s/^/$log: /" "$WORK/$log.log" >&2
    done
    [ -n "${NUMBRILLO_E2E_KEEP:-}" ] && cp -r "$WORK" "$NUMBRILLO_E2E_KEEP"
    unset DISPLAY
}
FAIL_HOOK=touch_failure

export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_accessibility_bus

# The sound server's graph carries the screen cast.
pipewire >"$WORK/pipewire.log" 2>&1 &
PIPEWIRE_PID=$!
within 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "PipeWire did not start"
wireplumber >"$WORK/wireplumber.log" 2>&1 &
WIREPLUMBER_PID=$!

# mutter makes /tmp/.X11-unix for XWayland if it is missing, but without the
# world's write permission, and then refuses it the next time.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix

# mutter gives its children the XWayland display: a placeholder child writes
# it down, with its own process id, and waits.
# shellcheck disable=SC2016 # expanded by the child
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK" mutter --headless --wayland \
    --virtual-monitor 1024x768 --wayland-display=numbrillo-touch --sm-disable -- \
    sh -c 'echo "$$ $DISPLAY $XAUTHORITY" >"$1.new" && mv "$1.new" "$1" && exec sleep 300' sh "$WORK/x-display" \
    >"$WORK/mutter.log" 2>&1 &
MUTTER_PID=$!

mutter_on_bus() {
    kill -0 "$MUTTER_PID" 2>/dev/null || fail "mutter ended early"
    [ -s "$WORK/x-display" ] || return 1
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.gnome.Mutter.RemoteDesktop 2>/dev/null |
        grep -q 'boolean true'
}
within 20 mutter_on_bus || fail "mutter's remote desktop did not come up"
read -r _ X_DISPLAY X_AUTHORITY <"$WORK/x-display"
[[ $X_DISPLAY == :* ]] || fail "mutter gave no X display"

# The finger and the pictures: commands to touch_remote.py, one line answered
# by one line.
coproc REMOTE { exec /usr/bin/python3 "$HERE/touch_remote.py" 2>"$WORK/remote.log"; }
HELPER_PID=$REMOTE_PID
REPLY_LINE=
send_remote() {
    echo "$*" >&"${REMOTE[1]}" || return 1
    read -r -t 30 REPLY_LINE <&"${REMOTE[0]}" || return 1
    [[ $REPLY_LINE == ok* ]]
}
remote() {
    send_remote "$@" || fail "touch_remote.py: $* gave '$REPLY_LINE'"
}
read -r -t 30 REPLY_LINE <&"${REMOTE[0]}" || true
[[ $REPLY_LINE == ready* ]] || fail "the remote session did not start: '$REPLY_LINE'"
echo "mutter's screen: ${REPLY_LINE#ready }, XWayland on $X_DISPLAY"

# mutter makes its touchscreen at the session's first touch, which no program
# receives: that touch goes to the empty screen, so that the program starts
# with a touchscreen there, as at a whiteboard.
remote tap 1000 700

# The program as GNOME's session starts it, on the platform under test, on
# the session's accessibility bus.
env -u SESSION_MANAGER HOME="$WORK" DISPLAY="$X_DISPLAY" XAUTHORITY="$X_AUTHORITY" \
    WAYLAND_DISPLAY=numbrillo-touch XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
    QT_QPA_PLATFORM="$QPA" QT_LOGGING_RULES="${NUMBRILLO_E2E_QT_LOGGING:-qt.pointer.dispatch.debug=true}" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PULSE_SERVER="unix:$WORK/no-pulse" \
    LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 "$NUMBRILLO_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!

running() {
    alive "$APP_PID"
}

SHOT=$WORK/screen.ppm
# Takes the screen's latest picture into SHOT.
shot() {
    running || fail "the program ended early"
    remote shot "$SHOT"
}

# Waits until mutter has ended its animations and the program its drawing.
settle() {
    remote settle 10
}

# The colours of points "x,y" of SHOT, as #RRGGBB separated by blanks.
colours_in_shot() {
    local format='' point
    for point in "$@"; do
        format+="#%[hex:p{$point}] "
    done
    convert "$SHOT" -format "$format" info: | sed 's/ $//'
}

# Which face a region of the screen shows, as lib.sh's face_in tells it.
face_in_shot() {
    convert "$SHOT" -crop "$1" +repage "$WORK/face.png"
    face_of "$WORK/face.png"
}

shows_face_now() {
    shot
    [ "$(face_in_shot "$1")" = "$2" ]
}

# A region of the screen as a checksum.
region_sum() {
    convert "$SHOT" -crop "$1" +repage -format '%#' info:
}

region_differs_from() {
    shot
    [ "$(region_sum "$1")" != "$2" ]
}

# The menu is on view when a point inside its first button shows a button's
# light face, which no background colour is.
shows_menu() {
    local colour
    shot
    colour=$(colours_in_shot 50,56)
    ((0x${colour:1:2} >= 0xD8 && 0x${colour:3:2} >= 0xD8 && 0x${colour:5:2} >= 0xD8))
}

# How many touches have reached the program's windows: Qt logs each one it
# turns into a mouse press.
touches() {
    grep -c 'synthesizing mouse events from touchpoint' "$WORK/app.log" || true
}

touches_beyond() {
    [ "$(touches)" -gt "$1" ]
}

# A finger's tap at x y: put down, held until Qt has taken the press, and
# lifted. (Lifted at once, the two can reach mutter together; it then sends
# them without the frame event that ends them, and Qt 6.4 keeps the release
# until the next touch, which it spoils.)
tap() {
    local before
    before=$(touches)
    remote down 0 "$1" "$2"
    within 10 touches_beyond "$before" || fail "the touch at $1 $2 never reached the program"
    remote up 0
}

# Taps x y, then waits until the check in the remaining arguments holds.
tap_until() {
    local x=$1 y=$2
    shift 2
    tap "$x" "$y"
    within 10 "$@" || fail "the tap at $x $y did not bring $*"
}

# What the program shows, as the accessibility tree lists it (see
# atspi_showing.py), in SHOWING.
SHOWING=
read_showing() {
    SHOWING=$(/usr/bin/python3 "$HERE/atspi_showing.py") || fail "the accessibility tree could not be read"
}

# The centre and size, "x y width height", of the object on view with the
# given role and name.
extents_of() {
    awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 == name {print $3; exit}' <<<"$SHOWING"
}

# The region "WIDTHxHEIGHT+X+Y" of the object on view with the given role and
# name.
region_of() {
    local x y w h
    read -r x y w h <<<"$(extents_of "$1" "$2")"
    [ -n "$h" ] || fail "no $1 '$2' on view"
    echo "${w}x$h+$((x - w / 2))+$((y - h / 2))"
}

shows_object() {
    running || fail "the program ended early"
    read_showing
    [ -n "$(extents_of "$1" "$2")" ]
}

# Taps the middle of the object with the given role and name, once on view.
tap_object() {
    local x y
    within 10 shows_object "$1" "$2" || fail "no $1 '$2' on view"
    read -r x y _ <<<"$(extents_of "$1" "$2")"
    tap "$x" "$y"
}

# The number nearest to a counter's caption ("Esatti", "Errati", "punti").
counter() {
    awk -F'\t' -v caption="$1" '
        {split($3, at, " "); x[NR] = at[1]; y[NR] = at[2]; role[NR] = $1; name[NR] = $2}
        $1 == "label" && $2 == caption {cx = at[1]; cy = at[2]}
        END {
            for (i = 1; i <= NR; i++) {
                if (role[i] != "label" || name[i] !~ /^-?[0-9]+$/)
                    continue
                d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2
                if (best == "" || d < best) {best = d; value = name[i]}
            }
            print value
        }' <<<"$SHOWING"
}

# Taps the key of the pad with the given text: a button inside the pad, as
# a number box may show the same text.
tap_key() {
    local x y
    read -r x y _ < <(awk -F'\t' -v key="$1" '
        {split($3, at, " ")}
        $1 == "filler" && $2 == "tastierino" {left = at[1] - at[3] / 2; right = at[1] + at[3] / 2
            top = at[2] - at[4] / 2; bottom = at[2] + at[4] / 2}
        $1 == "push button" && $2 == key {kx[++n] = at[1]; ky[n] = at[2]}
        END {for (i = 1; i <= n; i++) if (kx[i] > left && kx[i] < right && ky[i] > top && ky[i] < bottom)
            {print kx[i], ky[i]; exit}}' <<<"$SHOWING")
    [ -n "$y" ] || fail "the pad has no key $1"
    tap "$x" "$y"
}

# Types a number on the pad and sends it with "Invio"; returns once the
# program has judged it: the picture of the region in $2 has changed.
answer_on_pad() {
    local digits=$1 region=$2 before i
    shot
    before=$(region_sum "$region")
    read_showing
    for ((i = 0; i < ${#digits}; i++)); do
        tap_key "${digits:i:1}"
    done
    tap_key Invio
    within 10 region_differs_from "$region" "$before" || fail "the answer $digits was not judged"
    settle
    shot
    read_showing
}

# Expects the face and the counters after an answer: face, then caption and
# value pairs.
expect_outcome() {
    local face=$1 seen
    seen=$(face_in_shot "$FACE_REGION")
    [ "$seen" = "$face" ] || fail "after the answer the screen shows the face: $seen, not $face"
    shift
    while [ $# -gt 0 ]; do
        seen=$(counter "$1")
        [ "$seen" = "$2" ] || fail "$1 shows '$seen', not $2"
        shift 2
    done
}

# Taps the object with the given role and name, which asks a question, and
# answers it with Yes. Under Wayland Qt knows no place of its windows: it
# gives the box's accessible extents as if its inside stood in the corner,
# where mutter puts it with Qt's own title bar around. There the button is
# placed by its distance from the box's lower right corner, found on the
# screen as the area that changed with the question, of about the box's size.
ask_and_answer_yes() {
    local x y
    within 10 shows_object "$1" "$2" || fail "no $1 '$2' on view"
    read -r x y _ <<<"$(extents_of "$1" "$2")"
    shot
    cp "$SHOT" "$WORK/before.ppm"
    tap "$x" "$y"
    within 10 shows_object alert Numbrillo || fail "$2 asked no question"
    settle
    within 10 finds_yes || fail "the question box is nowhere on the screen"
    # shellcheck disable=SC2086 # x and y
    tap $YES_AT
}

# Where Yes is on the screen, in YES_AT as "x y".
YES_AT=
finds_yes() {
    local yes bx by bw bh x y frame w h left top
    shot
    read_showing
    read -r bx by bw bh <<<"$(extents_of alert Numbrillo)"
    yes=$(extents_of "push button" "Sì")
    [ -n "$yes" ] || yes=$(extents_of "push button" "&Sì")
    [ -n "$bw" ] && [ -n "$yes" ] || return 1
    read -r x y _ <<<"$yes"
    if [ "$QPA" = xcb ]; then
        YES_AT="$x $y"
        return 0
    fi
    frame=$(convert "$WORK/before.ppm" "$SHOT" -compose difference -composite -threshold 0 \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk -v bw="$bw" -v bh="$bh" '/(gray\(255\)|srgb\(255,255,255\))$/ {
            split($2, g, /[x+]/)
            if (found == "" && g[1] >= bw && g[1] <= bw + 12 && g[2] >= bh && g[2] <= bh + 40)
                found = g[1] " " g[2] " " g[3] " " g[4]
        }
        END {print found}')
    [ -n "$frame" ] || return 1
    read -r w h left top <<<"$frame"
    # The box's right and lower edges: its frame's, less the frame's width.
    YES_AT="$((left + w - (w - bw) / 2 - (bx + bw / 2 - x))) $((top + h - (w - bw) / 2 - (by + bh / 2 - y)))"
}

within 20 shows_object "push button" Avvio || fail "the title screen did not show"
settle
# mutter sends a Wayland client no touch at all for its first tap (seen with
# WAYLAND_DEBUG), touchscreen or not when it started: the first taps land
# beside the button until one reaches the program.
for _ in 1 2 3 4 5; do
    remote down 0 900 700
    within 3 touches_beyond 0 && break
    remote up 0
done
touches_beyond 0 || fail "no touch reached the program"
remote up 0
tap_until "${AVVIO[@]}" shows_menu
settle
tap_until "${MENU_COMPONI_10_1[@]}" shows_face_now "$DRILL_ICONS" sad
settle

# "Componi il 10 (1)": the answer box touched brings the pad.
FACE_REGION=$DRILL_ICONS
tap "${FORM1_TEXT1[@]}"
within 10 shows_object "push button" Invio || fail "touching the answer box brought no pad"
settle

# The question, as the answer box's name: "3 più quanto fa 10?".
question() {
    read_showing
    awk -F'\t' '$1 == "text" && $2 ~ /più quanto fa/ {split($2, w, " "); print w[5] - w[1]; exit}' <<<"$SHOWING" |
        tr -d '?'
}
right=$(question)
[[ $right =~ ^[0-9]+$ ]] || fail "no question on view"
wrong=$(((right + 1) % 11))
answer_on_pad "$wrong" "$COUNTERS"
expect_outcome sad Esatti 0 Errati 1
echo "wrong answer $wrong: sad face, Errati 1"
right=$(question)
answer_on_pad "$right" "$COUNTERS"
expect_outcome laughing Esatti 1 Errati 1
echo "right answer $right: laughing face, Esatti 1"

# "Esci" and Yes lead back to the menu.
ask_and_answer_yes "push button" Esci
within 10 shows_menu || fail "Yes did not lead back to the menu"
settle

# "proprietà associativa": the six numbers paired off two by two, left to
# right, then their total typed on the pad of the total box.
tap_object "push button" "proprietà associativa"
within 10 shows_object label punti || fail "the menu did not open the associative board"
settle
read_showing
FACE_REGION=$(region_of image "risposta esatta")
mapfile -t boxes < <(awk -F'\t' '$1 == "push button" && $2 ~ /^[0-9.]+$/ {print $3}' <<<"$SHOWING" | sort -n -k1,1)
mapfile -t numbers < <(awk -F'\t' '$1 == "push button" && $2 ~ /^[0-9.]+$/ {print $3, $2}' <<<"$SHOWING" |
    sort -n -k1,1 | awk '{gsub(/\./, "", $5); print $5}')
[ "${#boxes[@]}" -eq 6 ] || fail "the board shows ${#boxes[@]} number boxes, not 6"
total=0
for n in "${numbers[@]}"; do
    total=$((total + n))
done
for box in "${boxes[@]}"; do
    read -r x y _ <<<"$box"
    tap "$x" "$y"
done
shows_total_box() {
    read_showing
    TOTAL_BOX=$(awk -F'\t' '$1 == "text" {print $3; exit}' <<<"$SHOWING")
    [ -n "$TOTAL_BOX" ]
}
within 10 shows_total_box || fail "the three sums brought no total box"
read -r x y _ <<<"$TOTAL_BOX"
tap "$x" "$y"
within 10 shows_object "push button" Invio || fail "touching the total box brought no pad"
settle
points=$(region_of label "$(counter punti)")
answer_on_pad "$total" "$points"
expect_outcome laughing punti 1
echo "total $total of ${numbers[*]}: laughing face, punti 1"

# "Esci" and Yes back to the menu, whose "Esci" and Yes end the program.
ask_and_answer_yes "menu item" Esci
within 10 shows_menu || fail "Yes did not lead back to the menu"
settle
ask_and_answer_yes "push button" Esci
expect_exit 0
grep 'no target window' "$WORK/app.log" && fail "a touch reached no window"
echo "PASS"
