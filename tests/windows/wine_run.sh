#!/usr/bin/env bash
# Starts a Windows program under Wine in the prefix and display set up by
# under_wine.sh. QtTest writes to the debugger's channel under Wine unless told
# to use stderr; a Qt fatal error opens a box that waits for ever, hence the
# time limit.
#
# The program's output goes through a file, not straight to ctest: Wine's
# own helpers (its server, services and desktop) inherit the first program's
# output and may outlive it, and ctest waits for every writer of its pipe to
# end. A test whose rows had all passed once ran into ctest's time limit so.
export WINEQT_FORCE_STDERR_LOGGING=1
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
timeout -k 10 "${NUMBRILLO_WINE_TIMEOUT:-240}" wine "$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
exit "$status"
