#!/bin/bash
# Runs the real-audio sound test program (the first argument, further arguments
# go to it) against a PulseAudio server of its own: private socket, runtime and
# home folders under a temporary folder, and one null sink, test_sink, whose
# monitor the program records. Works as root too (pulseaudio only warns).
set -u

probe=$1
shift

if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v parec >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
    echo "FAIL: pulseaudio, parec and pactl (packages pulseaudio, pulseaudio-utils) are needed"
    exit 1
fi

# shellcheck source=../support/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/work_folder.sh"
trap 'exit 1' INT TERM

mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export HOME=$WORK/home
export XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CONFIG_HOME=$WORK/home/.config
export NUMBRILLO_PULSE_CLI=$WORK/cli.sock
unset DBUS_SESSION_BUS_ADDRESS DISPLAY

# The test keeps a recorder connected throughout; should this script be
# killed outright, the idle server still goes away by itself. Through the
# command socket the test drops a connection, as a server restart would.
# Nothing here may start, or find, another server.
# shellcheck source=../support/pulse_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/pulse_server.sh"
started=0
start_private_pulse "$WORK" test_sink --exit-idle-time=20 --disallow-exit \
    --load="module-cli-protocol-unix socket=$WORK/cli.sock" || started=$?
PIDS+=("$PULSE_PID")
if [ "$started" -ne 0 ]; then
    echo "FAIL: the test's pulseaudio did not start"
    exit 1
fi

"$probe" "$@"
status=$?
if [ "$status" -ne 0 ]; then
    echo "--- pulseaudio's log"
    grep -v 'not intended to be run as root' "$WORK/pulse.log" | tail -n 40
fi
exit "$status"
