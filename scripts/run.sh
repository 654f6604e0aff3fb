#!/usr/bin/env bash
# Installs what is missing, builds and starts Numbrillo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_numbrillo OFF
exec "$NUMBRILLO_BUILD/bin/numbrillo" "$@"
