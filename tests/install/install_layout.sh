#!/usr/bin/env bash
# `cmake --install` puts the program and its "suoni" in a folder of their own
# with a link in bin, and the desktop entry, AppStream metadata, icons,
# manual pages and the teacher's guide where desktops, man and readers look
# for them; the desktop files pass their validators.
#   install_layout.sh BUILD_DIR ID PLUGIN_FILE CUE_FILE...
set -euo pipefail
build=$1
id=$2
plugin=$3
shift 3
cues=("${@/#/libexec/numbrillo/suoni/}")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in libexec/numbrillo/numbrillo "libexec/numbrillo/$plugin" "${cues[@]}" \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    share/icons/hicolor/scalable/apps/numbrillo.svg share/man/man1/numbrillo.1.gz \
    share/man/it/man1/numbrillo.1.gz share/doc/numbrillo/copyright share/doc/numbrillo/guida/index.html; do
    [ -s "$prefix/$f" ] || fail "$f not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/numbrillo.png
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] ||
        fail "icon ${size}x$size missing or of another size"
done
[ -x "$prefix/libexec/numbrillo/numbrillo" ] || fail "numbrillo is not executable"
[ -L "$prefix/bin/numbrillo" ] || fail "bin/numbrillo is not a link"
[ "$(readlink -f "$prefix/bin/numbrillo")" = "$(readlink -f "$prefix/libexec/numbrillo/numbrillo")" ] ||
    fail "bin/numbrillo leads elsewhere"
[ -z "$(find "$prefix/bin" -mindepth 1 ! -name numbrillo)" ] || fail "more than the link in bin"

# Started from a terminal through the link.
"$prefix/bin/numbrillo" --version | grep -qx "numbrillo [0-9.]*" || fail "the link does not start it"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry invalid"
grep -qx 'Exec=numbrillo --adatta' "$prefix/share/applications/$id.desktop" ||
    fail "no action for large displays"
grep -qx 'Exec=numbrillo --adatta --lavagna' "$prefix/share/applications/$id.desktop" ||
    fail "no action for the whiteboard"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo invalid"; }

# The teacher's guide among the documents: every link and picture of it there.
/usr/bin/python3 "$(dirname "$0")/../support/check_links.py" "$prefix/share/doc/numbrillo" ||
    fail "the installed guide does not hold together"

# The sound server's client comes with the sound plugin, after the first screen.
program_links=$(ldd "$prefix/libexec/numbrillo/numbrillo")
plugin_links=$(ldd "$prefix/libexec/numbrillo/$plugin")
! grep -q libpulse <<<"$program_links" || fail "the program links the sound server's client itself"
grep -q libpulse <<<"$plugin_links" || fail "the sound plugin does not link the sound server's client"

# The manual page renders without a warning.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/numbrillo.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
echo PASS
