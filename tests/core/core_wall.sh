#!/usr/bin/env bash
# The logic links Qt Core alone and knows nothing of the screens or the sound:
# every header numbrillo_core's sources include, as the compiler found it
# (whatever the spelling in the source), is the core's own, Qt Core's or the
# system's. Reads the dependencies Ninja recorded for the core's objects.
#   core_wall.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$(realpath "$2")

deps=$(ninja -C "$build" -t deps | awk '
    /^[^ \t]/ { core = ($1 ~ /numbrillo_core\.dir\//); if (core) print "object"; next }
    core && NF { print $1 }')
objects=$(grep -cx object <<<"$deps" || true)
[ "$objects" -gt 0 ] || { echo "FAIL: no recorded dependencies of numbrillo_core in $build" >&2; exit 1; }

# Each header once, with its "..", "." and links resolved.
bad=$(grep -vx object <<<"$deps" | sort -u | xargs -r realpath -m | sort -u |
    grep -E "^$source/(shell|feedback|exercises|app)/|/qt6/Qt[^/]*/" | grep -v '/qt6/QtCore/' || true)
if [ -n "$bad" ]; then
    sed 's/^/FAIL: the core includes /' <<<"$bad" >&2
    exit 1
fi
echo "PASS: $objects core objects include only the core, Qt Core and the system"
