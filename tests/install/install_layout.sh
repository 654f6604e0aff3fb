#!/usr/bin/env bash
# `cmake --install` puts the program with its "suoni" folder beside it, and the
# desktop entry and icon where desktops look for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/numbrillo bin/suoni/si1.wav bin/suoni/si2.wav bin/suoni/si3.wav bin/suoni/si4.wav \
    bin/suoni/no.wav share/applications/numbrillo.desktop share/pixmaps/numbrillo.xpm; do
    [ -s "$prefix/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
[ -x "$prefix/bin/numbrillo" ] || { echo "FAIL: numbrillo is not executable"; exit 1; }
echo PASS
