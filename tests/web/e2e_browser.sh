#!/usr/bin/env bash
# The page in headless Chromium (e2e_browser.py), with a PulseAudio server of
# its own whose null sink Chromium plays into: the cues are heard on its
# monitor. Arguments go to e2e_browser.py.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/pulse_server.sh
source "$HERE/../support/pulse_server.sh"
# shellcheck source=../support/work_folder.sh
source "$HERE/../support/work_folder.sh"

# A home and runtime folder of its own: no session bus, no desktop's sound server.
mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run
export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-bus
start_private_pulse "$WORK" page_sink --exit-idle-time=-1
PIDS+=("$PULSE_PID")
record_sink "$WORK/heard.raw" page_sink
PIDS+=("$RECORDER_PID")

/usr/bin/python3 "$HERE/e2e_browser.py" --recording "$WORK/heard.raw" "$@"
