# Shared by windows.sh and web.sh: Qt's base modules built for another platform
# from Debian's own qt6-base source, once, into a cache that later runs (and CI
# on the same machine) reuse.
# shellcheck shell=bash

# The Qt build is kept between runs, keyed by its source, flags and patches.
QT_CACHE=${NUMBRILLO_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numbrillo}
DEBIAN_MIRROR=${NUMBRILLO_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# What both platforms' QT_FLAGS leave out, in the order the cache key has
# always read them: Qt's own examples, tests and benchmarks; the modules the
# program does not use; and of the third-party libraries, JPEG and zstd not at
# all and the rest as Qt's bundled copies, as neither MinGW nor emscripten's
# frozen cache has them.
# shellcheck disable=SC2034 # for the callers
QT_NO_EXTRAS=(-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF)
# shellcheck disable=SC2034 # for the callers
QT_UNUSED_MODULES=(-DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF)
# shellcheck disable=SC2034 # for the callers
QT_THIRD_PARTY=(-DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF)

# Debian's own source of the Qt the host tools come from, through a private apt
# list, so the machine's sources and package lists stay as they are.
fetch_qt_source() {
    local dir=$1 version=$2 apt=$1/apt
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $DEBIAN_MIRROR bookworm main" >"$apt/sources.list"
    apt-get -qq "${opts[@]}" update
    (cd "$dir" && apt-get -qq "${opts[@]}" source --download-only "qt6-base=$version")
}

# build_qt PLATFORM TOOLCHAIN COMPILER: builds Qt with QT_FLAGS and QT_PATCHES
# (arrays set by the caller) unless the cache has it; sets QT_PREFIX. The
# toolchain file and the compiler's first line of --version are part of the key.
build_qt() {
    local platform=$1 toolchain=$2 compiler=$3 version key work compiler_version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    # Read whole, not through head: em++ is a Python program that dies of a broken
    # pipe when its reader leaves before its last line.
    compiler_version=$("$compiler" --version)
    key=$( (
        echo "$version"
        printf '%s\n' "${QT_FLAGS[@]}"
        cat "$toolchain" "${QT_PATCHES[@]}"
        echo "${compiler_version%%$'\n'*}"
    ) | sha256sum | cut -c1-12)
    QT_PREFIX=$QT_CACHE/qt-${version%%+*}-$platform-$key
    [ -f "$QT_PREFIX/.complete" ] && return 0

    echo "numbrillo: building Qt $version for $platform into $QT_PREFIX (once; about half an hour on 2 cores)"
    work=$QT_CACHE/work-$key
    mkdir -p "$work"
    if [ ! -f "$work/source.stamp" ]; then
        rm -rf "$work/src" "$work"/*.tar.xz "$work"/*.dsc
        fetch_qt_source "$work" "$version"
        mkdir "$work/src"
        tar -xJf "$work"/qt6-base_*.orig.tar.xz -C "$work/src" --strip-components=1
        # Debian's security fixes, then ours; Debian's own packaging changes are
        # for its Linux libraries and stay out.
        tar -xJf "$work"/qt6-base_*.debian.tar.xz -C "$work" debian/patches
        local patch
        for patch in $(grep -E '^cve-' "$work/debian/patches/series"); do
            patch -d "$work/src" -p1 -s <"$work/debian/patches/$patch"
        done
        for patch in "${QT_PATCHES[@]}"; do
            patch -d "$work/src" -p1 -s <"$patch"
        done
        touch "$work/source.stamp"
    fi
    # The build folder keeps the toolchain's path: a copy of its own outlives
    # the clone that started the build. (Emscripten's finds its own folder from
    # where it lies, so the caller may pass QT_TOOLCHAIN_IN_PLACE=1.)
    local used=$toolchain
    if [ -z "${QT_TOOLCHAIN_IN_PLACE:-}" ]; then
        cp "$toolchain" "$work/toolchain.cmake"
        used=$work/toolchain.cmake
    fi
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$used" \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${QT_FLAGS[@]}" >"$work/configure.log"
    # Niced: the machine's other builds keep their share of the cores.
    nice -n 5 cmake --build "$work/build" --parallel "$(nproc)"
    rm -rf "$QT_PREFIX"
    cmake --install "$work/build" >/dev/null
    touch "$QT_PREFIX/.complete"
    rm -rf "$work"
}

# Qt's own translations ("Sì", "No") are Debian's, for this same Qt version.
add_qt_translations() {
    mkdir -p "$QT_PREFIX/translations"
    cp /usr/share/qt6/translations/qtbase_*.qm "$QT_PREFIX/translations/"
}
