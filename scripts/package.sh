#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it with lintian:
# scripts/package.sh [output folder, by default build-deb/]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
build=${NUMBRILLO_PACKAGE_BUILD:-$NUMBRILLO_ROOT/build-deb}
out=${1:-$build}

# Debian's own compiler and linker flags, hardening included, as a Debian
# build would pass them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
configure_and_build "$build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr

mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/numbrillo_*.deb | sed -n 1p)
lintian --fail-on error "$deb"
echo "numbrillo: package $deb"
