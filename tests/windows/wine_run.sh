#!/usr/bin/env bash
# Starts a Windows program under Wine in the prefix and display set up by
# under_wine.sh. QtTest writes to the debugger's channel under Wine unless told
# to use stderr; a Qt fatal error opens a box that waits for ever, hence the
# time limit.
export WINEQT_FORCE_STDERR_LOGGING=1
exec timeout -k 10 "${NUMBRILLO_WINE_TIMEOUT:-240}" wine "$@"
