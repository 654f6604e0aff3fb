#!/usr/bin/env bash
# Without a display, or with one that cannot be reached, the program says so in
# one line and exits with status 1, instead of aborting.
set -uo pipefail
: "${NUMBRILLO_BIN:?}"

check() {
    local what=$1 output status
    shift
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$NUMBRILLO_BIN" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL ($what): exit status $status"; exit 1; }
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] ||
        { echo "FAIL ($what): more than one line: $output"; exit 1; }
    case "$output" in
    numbrillo:*schermo*) ;;
    *) echo "FAIL ($what): unexpected message: $output"; exit 1 ;;
    esac
}

check "no DISPLAY" -u DISPLAY
check "unreachable DISPLAY" DISPLAY=:987
echo "PASS"
