#!/usr/bin/env bash
# The Windows installer as a school's technician and a pupil use it, under
# Wine in a new prefix: a silent install for all users, the program started
# from where it was installed, a drill played by real X input (a wrong and a
# right answer, judged on the screen and heard on a PulseAudio null sink),
# the teacher's guide in its folder and on the Start menu,
# "Vuoi uscire dal programma?" answered Sì, then a silent uninstall that
# leaves nothing behind; then the portable zip, run from a USB stick.
# Usage: e2e_installer.sh Numbrillo-VERSION-setup.exe
SETUP=$(realpath "${1:?the installer}")
NUMBRILLO_BIN=numbrillo.exe # only the window lookups below use the program's name
HERE=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$HERE/../support/lib.sh"
# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$HERE/wine_lib.sh"
trap 'wine_cleanup; cleanup' EXIT
for tool in pulseaudio pactl parec sox unzip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

PROGRAM='C:\Program Files\Numbrillo\numbrillo.exe'
UNINSTALL='C:\Program Files\Numbrillo\uninstall.exe'
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Numbrillo'

start_xvfb
setxkbmap it
wine_start_prefix
wine_start_pulse
FOLDER="$WINEPREFIX/drive_c/Program Files/Numbrillo"
MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

# Wine names a program's X windows after its file.
APP_CLASS=numbrillo.exe

# The installed programs' entry, read whole once the installer has written
# its last value (EstimatedSize); reg's own exit status is not relied on.
read_entry() {
    wine reg query "$KEY" /reg:64 2>/dev/null | tr -d '\r' >"$WORK/entry.txt" || true
    grep -q EstimatedSize "$WORK/entry.txt"
}
registry_value() {
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$WORK/entry.txt"
}

# --- A silent install, for all users.
timeout 120 wine "$SETUP" /S || fail "the silent install failed"
for file in numbrillo.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qt.conf \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_it.qm \
    suoni/si1.wav suoni/si2.wav suoni/si3.wav suoni/si4.wav suoni/no.wav; do
    [ -f "$FOLDER/$file" ] || fail "not installed: $file"
done
[ -f "$MENU/Numbrillo.lnk" ] || fail "no Start menu entry Numbrillo"
[ -f "$MENU/Numbrillo a schermo intero grande.lnk" ] ||
    fail "no Start menu entry Numbrillo a schermo intero grande"
tr -d '\0' <"$MENU/Numbrillo a schermo intero grande.lnk" | grep -q -- --adatta ||
    fail "the large full-screen entry does not pass --adatta"
[ -f "$MENU/Numbrillo alla lavagna.lnk" ] || fail "no Start menu entry Numbrillo alla lavagna"
tr -d '\0' <"$MENU/Numbrillo alla lavagna.lnk" | grep -q -- '--adatta --lavagna' ||
    fail "the whiteboard entry does not pass --adatta --lavagna"
[ -f "$MENU/Guida di Numbrillo.lnk" ] || fail "no Start menu entry Guida di Numbrillo"
tr -d '\0' <"$MENU/Guida di Numbrillo.lnk" | grep -qF 'guida\index.html' ||
    fail "the guide's entry does not open guida\\index.html"
# The guide as installed: its links and pictures all there, nothing fetched from elsewhere.
/usr/bin/python3 "$HERE/../support/check_links.py" --require guida/index.html "$FOLDER" ||
    fail "the installed guide does not hold together"
within 10 read_entry || fail "installed programs: no entry: $(cat "$WORK/entry.txt")"
[ "$(registry_value DisplayName)" = Numbrillo ] || fail "installed programs: no name"
[ -n "$(registry_value Publisher)" ] || fail "installed programs: no publisher"
[ "$(registry_value DisplayIcon)" = "$PROGRAM,0" ] || fail "installed programs: no icon"
registry_value DisplayVersion | grep -qE '^[0-9]+\.[0-9]+\.[0-9]+$' ||
    fail "installed programs: no version"
registry_value QuietUninstallString | grep -qF '/S' || fail "installed programs: no silent uninstall"

# --- The command line, its output taken as a file.
timeout 60 wine "$PROGRAM" --version >"$WORK/version.txt" 2>&1 || fail "--version failed"
grep -qE '^numbrillo [0-9]+\.[0-9]+\.[0-9]+' "$WORK/version.txt" ||
    fail "--version printed: $(cat "$WORK/version.txt")"
status=0
timeout 60 wine "$PROGRAM" --sconosciuta >"$WORK/unknown.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status, not 2"
grep -q "opzione sconosciuta '--sconosciuta'" "$WORK/unknown.txt" ||
    fail "an unknown option printed: $(cat "$WORK/unknown.txt")"

# --- The installed program, as the Start menu starts it.
wine "$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!
# The first start in a new prefix loads Qt from the disk: give it longer.
within 60 shows_windows 1 || fail "the program showed no window"
open_exercise "${MENU_COMPONI_10_1[@]}"

# What the null sink received, and when a cue was heard: the right-answer
# chimes are at 784 Hz and above, the wrong-answer tone below 600 Hz.
RECORDED=$WINE_WORK/recorded.raw
pitch_in() {
    local from=$1 low=$2 high=$3
    heard_since "$RECORDED" "$from" || return 1
    PITCH=$(sound_figure "$RECORDED.heard" 'Rough +frequency')
    [ "$PITCH" -ge "$low" ] && [ "$PITCH" -le "$high" ]
}
hears_cue() {
    local from=$1 low=$2 high=$3
    PITCH=none
    within 10 pitch_in "$from" "$low" "$high" ||
        fail "no cue at $low..$high Hz was heard (last heard: $PITCH Hz)"
    echo "heard a cue at about $PITCH Hz"
}
# Waits for the sink to fall silent and marks in FROM where the next cue
# starts in the recording.
mark_silence() {
    within 10 quiet "$RECORDED" || fail "the sink never fell silent"
    FROM=$(recorded_bytes "$RECORDED")
}

click_at "${FORM1_TEXT1[@]}"
FROM=$(recorded_bytes "$RECORDED")
answer -1
[ "$(face_in "$DRILL_ICONS")" = sad ] || fail "a wrong answer did not show the sad face alone"
hears_cue "$FROM" 50 700

# The question is drawn at random: one of 0 to 10 makes it up to 10. Each
# answer is heard from silence, so the last cue heard is the right one's.
find_right_answer mark_silence
hears_cue "$FROM" 700 6000

# "Esci" and Sì: the menu; its "Esci" asks "Vuoi uscire dal programma?", and Sì
# ends the program.
leave_drill_and_quit "$FORM"
wineserver -w
pgrep -f 'Numbrillo\\numbrillo.exe' >/dev/null && fail "the program still runs"

# --- A silent uninstall; the uninstaller finishes from a copy of itself.
timeout 120 wine "$UNINSTALL" /S || fail "the silent uninstall failed"
gone() {
    [ ! -e "$FOLDER" ] && [ ! -e "$MENU/Numbrillo.lnk" ] &&
        [ ! -e "$MENU/Numbrillo a schermo intero grande.lnk" ] &&
        [ ! -e "$MENU/Numbrillo alla lavagna.lnk" ] && [ ! -e "$MENU/Guida di Numbrillo.lnk" ]
}
within 60 gone || fail "left behind: $(find "$FOLDER" "$MENU" -iname '*numbrillo*' 2>/dev/null)"
wineserver -w
wine reg query "$KEY" /reg:64 >/dev/null 2>&1 && fail "the installed programs' entry is left"
leftovers=$(find "$WINEPREFIX/drive_c" -iname '*numbrillo*' 2>/dev/null)
[ -z "$leftovers" ] || fail "left behind: $leftovers"

# --- The portable zip, unpacked onto a USB stick (drive E: here) and started
# from there with nothing installed: a wrong answer heard from its own sounds,
# then Sì to "Vuoi uscire dal programma?".
ZIP=${SETUP%-setup.exe}-win64.zip
mkdir "$WORK/usb"
ln -s "$WORK/usb" "$WINEPREFIX/dosdevices/e:"
unzip -q "$ZIP" -d "$WORK/usb" || fail "the portable zip could not be unpacked"
/usr/bin/python3 "$HERE/../support/check_links.py" --require guida/index.html "$ZIP" ||
    fail "the zip's guide does not hold together"
portable=$(cd "$WORK/usb" && printf '%s\n' Numbrillo-*/numbrillo.exe)
[ -f "$WORK/usb/$portable" ] || fail "the zip holds no Numbrillo-VERSION/numbrillo.exe"
wine "E:\\${portable//\//\\}" >"$WORK/portable.log" 2>&1 &
APP_PID=$!
within 60 shows_windows 1 || fail "the portable program showed no window"
open_exercise "${MENU_COMPONI_10_1[@]}"
click_at "${FORM1_TEXT1[@]}"
mark_silence
answer -1
hears_cue "$FROM" 50 700
leave_drill_and_quit "$FORM"
echo "PASS"
