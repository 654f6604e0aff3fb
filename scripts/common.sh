# Shared by the scripts: install what is missing, then build.
# shellcheck shell=bash

NUMBRILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
NUMBRILLO_BUILD=${NUMBRILLO_BUILD:-$NUMBRILLO_ROOT/build}

# Building and running the program, and the teacher's guide made from Markdown.
# shellcheck disable=SC2034 # for the callers
BUILD_PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-translations-l10n libpulse-dev
    libpulse0 fonts-liberation2 fontconfig libfontconfig-dev locales librsvg2-bin cmark)
# The Debian package and its checks.
# shellcheck disable=SC2034 # for the callers
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# The tests: a real X server and input, a real audio server, the locales they run in,
# a real screen reader and its voice. The package test builds a clean Debian root; the
# manual page is rendered. GNOME's compositor with XWayland, and Qt's Wayland platform
# that it would otherwise start the program on. Qt's platform interface, through which
# the screens' tests cancel a touch as the window system does. PipeWire and GStreamer
# from Python, for mutter's screen cast, whose stream real touch goes through.
# shellcheck disable=SC2034 # for the callers
TEST_PACKAGES=(xvfb x11-utils xdotool imagemagick openbox pulseaudio pulseaudio-utils sox dbus
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca speech-dispatcher
    speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng procps debootstrap wget
    man-db clang-format mutter xwayland qt6-wayland qt6-base-private-dev pipewire wireplumber
    gstreamer1.0-pipewire gstreamer1.0-plugins-base gir1.2-gstreamer-1.0 python3-gi)
# The sanitizer build and the fuzzers.
# shellcheck disable=SC2034 # for the callers
CHECK_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build (scripts/windows.sh): the cross compiler, Qt's source and its
# unpacking, the icon, the installer and zip; Wine with its own fonts, and what
# its tests use: a display, input, the keyboard map, an audio server, sox,
# Python for the guide's link check.
# shellcheck disable=SC2034 # for the callers
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix xz-utils patch imagemagick nsis zip unzip wine wine64
    fonts-wine xvfb x11-utils x11-xkb-utils xdotool pulseaudio pulseaudio-utils sox procps python3)
# The browser build (scripts/web.sh): emscripten, Qt's source and its unpacking,
# the fonts embedded in the page and the tool that cuts them, the icons, the zip
# and the files compressed ahead for servers; headless Chromium and its
# driver, and Firefox ESR and WebKit's driver with its MiniBrowser on X servers
# of their own with Mesa's WebGL, for the tests; Python to serve the page and
# drive them, ImageMagick to read its pixels, an audio server whose null sink
# the browsers play into; a session bus, the accessibility bus, Orca, its voice
# and the keys for the page read by a screen reader.
# shellcheck disable=SC2034 # for the callers
WEB_PACKAGES=(emscripten xz-utils patch fonts-liberation2 fonttools brotli librsvg2-bin zip unzip
    chromium chromium-driver python3-selenium python3 firefox-esr webkit2gtk-driver xvfb
    libgl1-mesa-dri imagemagick pulseaudio pulseaudio-utils procps dbus at-spi2-core
    python3-pyatspi gir1.2-atspi-2.0 orca speech-dispatcher speech-dispatcher-espeak-ng
    speech-dispatcher-audio-plugins espeak-ng xdotool)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "numbrillo: run this as root or install sudo to add: ${*: -1}" >&2
        return 1
    fi
}

# Installs the packages not yet installed; does nothing, quickly, when all are.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "numbrillo: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # Waits for another install on the machine to finish rather than failing.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=1800 \
        "${missing[@]}"
}

# The locales the tests and the program are run in.
ensure_locales() {
    local wanted=("$@") missing=() loc
    for loc in "${wanted[@]}"; do
        locale -a 2>/dev/null | grep -ix "${loc/UTF-8/utf8}" >/dev/null || missing+=("$loc")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    for loc in "${missing[@]}"; do
        as_root sed -i "s/^# *\(${loc} UTF-8\)/\1/" /etc/locale.gen
        grep -q "^${loc} UTF-8" /etc/locale.gen || echo "${loc} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/dev/null
}

# configure_and_build [--cmake PROGRAM] [--nice] FOLDER [CMAKE ARGUMENT...]: the
# sources configured into FOLDER with Ninja and the arguments given, then built
# on every core. NUMBRILLO_WERROR=ON in the environment turns warnings into
# errors, as CI does. --cmake configures with another cmake (Qt's qt-cmake);
# --nice builds niced, so the machine's other work keeps its share.
configure_and_build() {
    local cmake=cmake nice=()
    while :; do
        case $1 in
        --cmake) cmake=$2 && shift 2 ;;
        --nice) nice=(nice -n 5) && shift ;;
        *) break ;;
        esac
    done
    local build=$1
    shift
    "$cmake" -S "$NUMBRILLO_ROOT" -B "$build" -G Ninja -DNUMBRILLO_WERROR="${NUMBRILLO_WERROR:-OFF}" \
        "$@" >/dev/null
    "${nice[@]}" cmake --build "$build" --parallel "$(nproc)"
}

build_numbrillo() {
    configure_and_build "$NUMBRILLO_BUILD" -DBUILD_TESTING="${1:-OFF}"
}

# The same sources under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, with the libFuzzer targets, built by clang.
NUMBRILLO_CHECKED_BUILD=${NUMBRILLO_CHECKED_BUILD:-$NUMBRILLO_ROOT/build-asan}
build_checked() {
    configure_and_build "$NUMBRILLO_CHECKED_BUILD" -DBUILD_TESTING=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DNUMBRILLO_SANITIZE=ON -DNUMBRILLO_FUZZ=ON
}

# timed COMMAND...: runs it, then says how long it took.
timed() {
    local start=$SECONDS
    "$@"
    echo "numbrillo: $* took $((SECONDS - start)) s"
}

# project_version FOLDER: the version a configured build folder is of.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# zip_folder FOLDER ZIP NAME: FOLDER's files into a new ZIP, inside one folder
# NAME, as the one a school unpacks; without the extra file attributes.
zip_folder() {
    local copy
    copy=$(mktemp -d)
    cp -r "$1" "$copy/$3"
    rm -f "$2"
    (cd "$copy" && zip -qrX "$2" "$3")
    rm -rf "$copy"
}
