#!/usr/bin/env bash
# Installs what is missing, builds Numbrillo with its tests and runs them all.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
ensure_locales it_IT.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8
build_numbrillo ON

cd "$NUMBRILLO_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
