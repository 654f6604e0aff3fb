#!/usr/bin/env bash
# Numbrillo in the browser, made here: installs Debian's emscripten (and
# Chromium with its driver, Firefox ESR and WebKit's driver, for the tests),
# builds Qt's base modules for WebAssembly from Debian's own qt6-base source once
# (kept in a cache that later runs reuse), builds the program and its core tests
# for the browser in build-wasm/, runs the tests under Node and in the three
# browsers, and writes the static folder build-web/ and its zip.
#   web.sh [ctest options]   the above
#   web.sh --bench           builds and measures the page (bench/README.md)
#   web.sh --qt-only         builds Qt for the browser into the cache, no more
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/qt-from-source.sh"

NUMBRILLO_WEB_BUILD=${NUMBRILLO_WEB_BUILD:-$NUMBRILLO_ROOT/build-web}
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
# The screen reader's test speaks Italian, as a pupil's desktop would.
ensure_locales it_IT.UTF-8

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

# Static, single-threaded, only what the program and its core tests use
# (qt-from-source.sh's lists).
QT_FLAGS=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    "${QT_NO_EXTRAS[@]}" -DFEATURE_thread=OFF "${QT_UNUSED_MODULES[@]}" "${QT_THIRD_PARTY[@]}"
)
QT_PATCHES=()

make_emsdk
QT_TOOLCHAIN_IN_PLACE=1 timed build_qt wasm "$EMSCRIPTEN_TOOLCHAIN" em++
add_qt_translations
[ "${1:-}" = --qt-only ] && exit 0

NUMBRILLO_WASM_BUILD=${NUMBRILLO_WASM_BUILD:-$NUMBRILLO_ROOT/build-wasm}

# The program, its page and the logic's tests, with Qt's own CMake wrapper.
build_program() {
    # Each link of the program takes minutes and over a gigabyte: niced.
    configure_and_build --cmake "$QT_PREFIX/bin/qt-cmake" --nice "$NUMBRILLO_WASM_BUILD" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$EMSCRIPTEN_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=ON -DNUMBRILLO_BENCHMARKS="${NUMBRILLO_WEB_BENCHMARKS:-OFF}" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="node;$NUMBRILLO_ROOT/tests/web/node_run.js"
}

# The logic's tests under Node.
run_tests() {
    ctest --test-dir "$NUMBRILLO_WASM_BUILD" --output-on-failure --parallel "$(nproc)" \
        --timeout 300 "$@"
}

# The bytes a browser fetches from the folder $1: each file once, its .$2 file
# (gz or br) where there is one, otherwise as gzip -9 sends it.
fetched() {
    local file total=0
    while IFS= read -r -d '' file; do
        if [ -f "$file.$2" ]; then
            total=$((total + $(wc -c <"$file.$2")))
        else
            total=$((total + $(gzip -9c "$file" | wc -c)))
        fi
    done < <(find "$1" -type f ! -name '*.zip' ! -name '*.gz' ! -name '*.br' -print0)
    echo "$total"
}

# The static folder, and its zip.
package() {
    local version site=$NUMBRILLO_WEB_BUILD
    version=$(project_version "$NUMBRILLO_WASM_BUILD")
    rm -rf "$site"
    cmake --install "$NUMBRILLO_WASM_BUILD" --prefix "$site" >/dev/null
    local zip=$site/Numbrillo-$version-web.zip
    zip_folder "$site" "$zip" "Numbrillo-$version"
    # The page and the teacher's guide beside it, in the folder and the zip:
    # every link and picture there, nothing fetched from elsewhere.
    /usr/bin/python3 "$NUMBRILLO_ROOT/tests/support/check_links.py" --require index.html \
        --require guida/index.html "$site" "$zip"
    echo "numbrillo: wrote $site and $zip ($(($(fetched "$site" gz) / 1024)) KiB to download" \
        "with gzip, $(($(fetched "$site" br) / 1024)) KiB from a server that sends the .br files)"
}

# The page in headless Chromium: with the mouse and keys, with a finger, and
# with the network cut after the first visit; then in Firefox ESR, with the
# mouse and keys and with a finger; in WebKit with the mouse and keys (its
# driver's touch arrives as a mouse); every exercise played in each; then where
# each pointer lands, at each scale and density and as the window changes; then
# a seeded monkey; then a drill and the associative board by keyboard in
# Chromium on an X server, with Orca listening.
run_e2e() {
    local run args
    for run in "chromium" "chromium --touch" "chromium --offline" "firefox" "firefox --touch" \
        "webkit"; do
        read -r -a args <<<"$run"
        "$NUMBRILLO_ROOT/tests/web/e2e_browser.sh" "$NUMBRILLO_WEB_BUILD" --browser "${args[@]}" \
            --shot-on-failure "$NUMBRILLO_WASM_BUILD/e2e_${run// /_}_failure.png"
    done
    for run in "chromium" "chromium --touch" "firefox" "firefox --touch" "webkit"; do
        read -r -a args <<<"$run"
        /usr/bin/python3 "$NUMBRILLO_ROOT/tests/web/exercises_browser.py" "$NUMBRILLO_WEB_BUILD" \
            --browser "${args[@]}" \
            --shot-on-failure "$NUMBRILLO_WASM_BUILD/exercises_${run// /_}_failure.png"
    done
    /usr/bin/python3 "$NUMBRILLO_ROOT/tests/web/geometry_browser.py" "$NUMBRILLO_WEB_BUILD" \
        --shot-on-failure "$NUMBRILLO_WASM_BUILD/geometry_failure.png"
    /usr/bin/python3 "$NUMBRILLO_ROOT/tests/web/monkey_browser.py" "$NUMBRILLO_WEB_BUILD" \
        --shot-on-failure "$NUMBRILLO_WASM_BUILD/monkey_failure.png"
    NUMBRILLO_WEB_ORCA_LOGS=$NUMBRILLO_WASM_BUILD/orca_browser_logs \
        "$NUMBRILLO_ROOT/tests/web/orca_browser.sh" "$NUMBRILLO_WEB_BUILD"
}

# The page beside bare Qt programs built with the same Qt (bench/README.md).
run_bench() {
    /usr/bin/python3 "$NUMBRILLO_ROOT/bench/web/bench_web.py" "$NUMBRILLO_WEB_BUILD" \
        "$NUMBRILLO_WASM_BUILD/bench" --json "$NUMBRILLO_WASM_BUILD/bench-web.json"
}

if [ "${1:-}" = --bench ]; then
    NUMBRILLO_WEB_BENCHMARKS=ON timed build_program
    timed package
    timed run_bench
    exit 0
fi
timed build_program
timed run_tests "$@"
timed package
timed run_e2e
