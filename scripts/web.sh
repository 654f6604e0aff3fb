#!/usr/bin/env bash
# Numbrillo in the browser, made here: installs Debian's emscripten (and
# Chromium with its driver for the tests), builds Qt's base modules for
# WebAssembly from Debian's own qt6-base source once (kept in a cache that later
# runs reuse), builds the program and its core tests for the browser, runs the
# tests under Node and in headless Chromium, and writes the static folder
# build-web/ and its zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/qt-from-source.sh"

NUMBRILLO_WEB_BUILD=${NUMBRILLO_WEB_BUILD:-$NUMBRILLO_ROOT/build-web}
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Qt's wasm configure looks for an emsdk folder; Debian's emscripten is not
# laid out as one, so a stand-in points at it.
make_emsdk() {
    EMSDK=$QT_CACHE/emsdk
    mkdir -p "$EMSDK/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$EMSDK/.emscripten"
    ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
    ln -sfn /usr/bin/em++ "$EMSDK/upstream/emscripten/em++"
    ln -sfn /usr/share/emscripten/cmake "$EMSDK/upstream/emscripten/cmake"
    export EMSDK
}

# Static, single-threaded, only what the program and its core tests use; every
# third-party library is Qt's bundled copy, as emscripten's frozen cache has
# none of them.
QT_FLAGS=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_thread=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)
QT_PATCHES=()

make_emsdk
QT_TOOLCHAIN_IN_PLACE=1 timed build_qt wasm "$EMSCRIPTEN_TOOLCHAIN" em++
add_qt_translations
[ "${1:-}" = --qt-only ] && exit 0
