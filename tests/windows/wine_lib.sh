# Helpers for running the Windows build under Wine: a private X display, a
# private Wine prefix, optionally a PulseAudio server with a null sink, and
# the paths Windows programs find Qt and MinGW's runtime on.
# shellcheck shell=bash
set -euo pipefail

: "${NUMBRILLO_QT_PREFIX:?the Qt built for Windows (scripts/windows.sh sets it)}"
WINE_WORK=$(mktemp -d)
WINE_XVFB_PID=
WINE_PULSE_PID=
WINE_PAREC_PID=

wine_cleanup() {
    local pid
    [ -d "${WINEPREFIX:-/nonexistent}" ] && wineserver -k 2>/dev/null || true
    for pid in $WINE_PAREC_PID $WINE_PULSE_PID $WINE_XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WINE_WORK"
}

wine_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in wine wineserver wineboot Xvfb setxkbmap; do
    command -v "$tool" >/dev/null || wine_fail "$tool is not installed"
done

# A Windows path for a path here, through Wine's drive Z:.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# shellcheck source=../support/xvfb_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_server.sh"

# A display of its own, with an Italian keyboard map (Wine reads it when it
# starts).
wine_start_xvfb() {
    start_xvfb_server "$WINE_WORK" || wine_fail "Xvfb did not start: $(cat "$WINE_WORK/xvfb.log")"
    WINE_XVFB_PID=$XVFB_PID
    export DISPLAY=$XVFB_DISPLAY
    setxkbmap -display "$DISPLAY" it
}

# A new Wine prefix, Italian, without the .NET and browser engines Wine would
# offer to download.
wine_start_prefix() {
    export WINEPREFIX=$WINE_WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export HOME=$WINE_WORK/home XDG_RUNTIME_DIR=$WINE_WORK/run LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    timeout 300 wineboot -i >"$WINE_WORK/wineboot.log" 2>&1 || {
        cat "$WINE_WORK/wineboot.log" >&2
        wine_fail "wineboot failed"
    }
    wineserver -w
}

# The test display has no window manager, and Wine waits up to a second for
# one at every window it hides or closes: its windows unmanaged, a screen test
# takes a tenth of a second a row instead of two.
wine_without_window_manager() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
        wine_fail "Wine's X11 settings could not be written"
    wineserver -w
}

# Qt's and MinGW's libraries, for programs that are not installed with them.
wine_qt_paths() {
    local runtime
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="$(windows_path "$NUMBRILLO_QT_PREFIX/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
}

# shellcheck source=SCRIPTDIR/../support/pulse_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/pulse_server.sh"

# PulseAudio with a null sink, and a recording of everything played into it.
wine_start_pulse() {
    start_pulse "$WINE_WORK" test_sink --exit-idle-time=-1 || wine_fail "PulseAudio did not start"
    WINE_PULSE_PID=$PULSE_PID
    record_sink "$WINE_WORK/recorded.raw" test_sink
    WINE_PAREC_PID=$RECORDER_PID
}
