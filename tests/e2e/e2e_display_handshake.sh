#!/usr/bin/env bash
# The tests' own X server serves a client that connects just as the last
# other one leaves, as the program does when it starts while a test polls the
# screen with xwininfo. A server that reset itself then dropped the newcomer
# in about one round in thirty.
# shellcheck source=SCRIPTDIR/../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

start_xvfb
refused=0
for _ in $(seq 200); do
    xwininfo -root >/dev/null 2>&1 &
    leaving=$!
    xprop -root >/dev/null 2>&1 || refused=$((refused + 1))
    wait "$leaving" || refused=$((refused + 1))
done
[ "$refused" -eq 0 ] || fail "$refused of 400 clients were refused"
echo PASS
