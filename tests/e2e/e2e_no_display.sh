#!/usr/bin/env bash
# Without a display the program says so in one line and exits with status 1,
# instead of aborting.
set -uo pipefail
: "${NUMBRILLO_BIN:?}"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$NUMBRILLO_BIN" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line: $output"; exit 1; }
case "$output" in
*schermo*) echo "PASS" ;;
*) echo "FAIL: unexpected message: $output"; exit 1 ;;
esac
