#!/usr/bin/env bash
# The program as GNOME's Wayland session starts it: mutter as the compositor,
# XWayland beside it, no Qt platform chosen. The exit question opens over the
# full-screen menu, as on X11, not in the top-left corner; mutter logs nothing
# critical; Yes ends the program.
# mutter runs nested in the test's Xvfb: its output is a window there, which
# takes xdotool's keys and gives import its pictures.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

for tool in mutter Xwayland dbus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

BUS_PID=
# mutter, the program's parent, first; then its bus.
trap 'cleanup_all' EXIT
cleanup_all() {
    stop_processes "$APP_PID" "$BUS_PID"
    APP_PID=
    cleanup
}

start_xvfb
read -r WIDTH HEIGHT < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
mkdir -m 700 "$WORK/run"
dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
within 10 test -S "$WORK/bus" || fail "the session bus did not start"

# mutter starts the program once its displays are up, gives it DISPLAY and
# WAYLAND_DISPLAY, and ends when it ends.
env -u WAYLAND_DISPLAY -u SESSION_MANAGER -u QT_QPA_PLATFORM HOME="$WORK" \
    XDG_RUNTIME_DIR="$WORK/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus" \
    MUTTER_DEBUG_DUMMY_MODE_SPECS="${WIDTH}x$HEIGHT" \
    mutter --nested --wayland --wayland-display=numbrillo-wayland --sm-disable -- \
    env XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME PULSE_SERVER="unix:$WORK/no-pulse" \
    LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 "$NUMBRILLO_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!

settle() {
    wait_still "" 10 || fail "the display did not settle"
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null || fail "mutter or the program ended early"
}

# The title screen has drawn when a point of it is no longer black.
drawn() {
    alive
    [ "$(colours_at 5,5)" != '#000000' ]
}

# The menu is on view when a point inside its first button shows a button's
# light face, which no background colour is.
shows_menu() {
    local colour
    alive
    colour=$(colours_at 50,56)
    ((0x${colour:1:2} >= 0xD8 && 0x${colour:3:2} >= 0xD8 && 0x${colour:5:2} >= 0xD8))
}

# The message box: the largest area of its background colour that the menu
# did not show, at least as large as a small box, as "width height x y".
BOX_COLOUR='#EFEFEF'
BOX=
shows_box() {
    alive
    import -window root "$WORK/box.png"
    convert "$WORK/box.png" -fill black +opaque "$BOX_COLOUR" -fill white -opaque "$BOX_COLOUR" \
        "$WORK/now.png"
    convert "$WORK/now.png" "$WORK/menu_mask.png" -compose multiply -composite "$WORK/new.png"
    BOX=$(convert "$WORK/new.png" -define connected-components:verbose=true \
        -connected-components 4 null: |
        awk '/(gray\(255\)|srgb\(255,255,255\))$/ && $4 > best {best = $4; box = $2}
            END {if (best >= 5000) {gsub(/[x+]/, " ", box); print box}}')
    [ -n "$BOX" ]
}

# Presses a key until the display shows what the check looks for (a key that
# arrives while a new window is still settling is lost). Each press is given
# long enough that a slow one is not pressed again: a second space on the box
# would answer it.
key_until() {
    local key=$1
    shift
    for _ in 1 2 3; do
        xdotool key "$key"
        within 15 "$@" && return 0
    done
    fail "$key did not bring $*"
}

within 20 drawn || fail "the title screen did not show"
# Avvio has the focus on the title screen, and Esci on the menu.
key_until space shows_menu
settle
import -window root "$WORK/menu.png"
convert "$WORK/menu.png" -fill white +opaque "$BOX_COLOUR" -fill black -opaque "$BOX_COLOUR" \
    "$WORK/menu_mask.png"
key_until space shows_box
settle
shows_box || fail "the message box went away"
read -r w h x y <<<"$BOX"
echo "message box ${w}x$h at $x,$y on a ${WIDTH}x$HEIGHT display"
centre_x=$((x + w / 2))
centre_y=$((y + h / 2))
if ((centre_x < WIDTH / 3 || centre_x > WIDTH * 2 / 3 || centre_y < HEIGHT / 3 ||
    centre_y > HEIGHT * 2 / 3)); then
    fail "the message box is not over the middle of the screen"
fi

xdotool key Return
expect_exit 0
grep 'CRITICAL' "$WORK/app.log" && fail "mutter logged a critical warning"
echo "PASS"
