#!/usr/bin/env bash
# Runs a command (the Windows tests' ctest) with a display and a Wine prefix
# of its own; tests/windows/wine_run.sh starts each Windows program in them.
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"
trap wine_cleanup EXIT
wine_start_xvfb
wine_start_prefix
wine_without_window_manager
wine_qt_paths
"$@"
