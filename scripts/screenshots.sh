#!/usr/bin/env bash
# Takes the README's pictures of the title screen and the menu from the real
# program under its own Xvfb. Run after a build: scripts/screenshots.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export NUMBRILLO_BIN=${1:-$root/build}/bin/numbrillo
source "$root/tests/e2e/lib.sh"

start_xvfb
start_app
wait_windows 1 >/dev/null
sleep 0.5
import -window root -crop 700x620+0+0 +repage "$root/docs/avvio.png"
click_for_windows 329 346 1 >/dev/null
sleep 0.5
import -window root -crop 700x620+0+0 +repage "$root/docs/menu.png"
echo "written: docs/avvio.png docs/menu.png"
