#!/usr/bin/env bash
# Numbrillo for 64-bit Windows, made here: installs the cross compiler, Wine and
# NSIS from Debian, builds Qt's base modules for Windows from Debian's own
# qt6-base source once (kept in a cache that later runs reuse), cross-builds the
# program, runs its Windows tests under Wine and writes the installer and the
# portable zip into build-win/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/qt-from-source.sh"

NUMBRILLO_WIN_BUILD=${NUMBRILLO_WIN_BUILD:-$NUMBRILLO_ROOT/build-win}
WINDOWS_DIR=$NUMBRILLO_ROOT/packaging/windows
TOOLCHAIN=$WINDOWS_DIR/mingw-w64-x86_64.cmake

ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
ensure_locales it_IT.UTF-8

# Only what the program and its tests use: Core, Gui, Widgets, Test and the
# Windows platform and style plugins (qt-from-source.sh's lists, and no GPU
# drawing or tablets here).
QT_FLAGS=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON "${QT_NO_EXTRAS[@]}" "${QT_UNUSED_MODULES[@]}"
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF "${QT_THIRD_PARTY[@]}"
)
QT_PATCHES=("$WINDOWS_DIR"/qt-*.patch)

build_program() {
    configure_and_build "$NUMBRILLO_WIN_BUILD" \
        -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$NUMBRILLO_ROOT/tests/windows/wine_run.sh"
}

# The logic's and the screens' tests, under Wine with Windows' own Qt platform,
# in a display and Wine prefix of their own.
run_tests() {
    NUMBRILLO_QT_PREFIX=$QT_PREFIX "$NUMBRILLO_ROOT/tests/windows/under_wine.sh" \
        ctest --test-dir "$NUMBRILLO_WIN_BUILD" --output-on-failure --parallel "$(nproc)" \
        --timeout 300 "$@"
}

# The installed folder, stripped, then the installer and the zip made from it.
package() {
    local version stage=$NUMBRILLO_WIN_BUILD/stage remove=$NUMBRILLO_WIN_BUILD/remove.nsh
    version=$(project_version "$NUMBRILLO_WIN_BUILD")
    rm -rf "$stage"
    cmake --install "$NUMBRILLO_WIN_BUILD" --prefix "$stage" >/dev/null
    find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    # The uninstaller removes these files and then their folders, deepest first.
    (
        cd "$stage"
        find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
        find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
    ) >"$remove"
    SETUP=$NUMBRILLO_WIN_BUILD/Numbrillo-$version-setup.exe
    makensis -V2 -DSTAGE="$stage" -DREMOVE="$remove" -DOUTFILE="$SETUP" \
        "$NUMBRILLO_WIN_BUILD/packaging/windows/numbrillo.nsi"
    local zip=$NUMBRILLO_WIN_BUILD/Numbrillo-$version-win64.zip
    zip_folder "$stage" "$zip" "Numbrillo-$version"
    echo "numbrillo: wrote $SETUP and $zip"
}

# The installer under Wine, as a technician and a pupil would use it.
run_e2e() {
    NUMBRILLO_QT_PREFIX=$QT_PREFIX "$NUMBRILLO_ROOT/tests/windows/e2e_installer.sh" "$SETUP"
}

timed build_qt win64 "$TOOLCHAIN" x86_64-w64-mingw32-g++-posix
add_qt_translations
timed build_program
timed run_tests "$@"
timed package
timed run_e2e
