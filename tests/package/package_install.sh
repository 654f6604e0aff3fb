#!/usr/bin/env bash
# The Debian package as a school's technician meets it: built by CPack, no
# errors from lintian, installed with apt into a clean Debian 12 root made by
# debootstrap, the teacher's guide and the Italian manual page found where
# they belong, and the program started there: one line without a display, the title
# screen and then the menu under Xvfb, the installed sound plugin loaded, its
# cues handed to a sound server, and a wrong answer's cue heard on its null
# sink.
#   package_install.sh BUILD_DIR CACHE_DIR PLUGIN CUE_FILE...
# PLUGIN is the sound plugin's file name and the CUE_FILEs the cues', as the
# build names them.
# The base root and the downloaded packages are kept in CACHE_DIR, so only
# the first run pays for debootstrap.
set -euo pipefail
build=$1
cache=$2
plugin=$3
cues=("${@:4}")
SKIP=77
skip() { echo "SKIP: $*"; exit $SKIP; }
die() { echo "FAIL: $*" >&2; exit 1; }

# Every mount of this test lives in a namespace of its own and ends with it.
if [ -z "${NUMBRILLO_PACKAGE_NS:-}" ]; then
    [ "$(id -u)" -eq 0 ] || skip "building a Debian root needs root (run the tests as root)"
    for tool in debootstrap chroot unshare lintian cpack dpkg-deb pulseaudio pactl parec sox; do
        command -v "$tool" >/dev/null || die "$tool is not installed"
    done
    if ! unshare --mount true 2>/dev/null; then
        # In a chroot (such as scripts/fresh-root.sh's) / is no mount point,
        # so no mount of it can be made private.
        mountpoint -q / ||
            skip "inside a chroot, where no private mount namespace for a nested Debian root can be made; it runs on the machine itself"
        skip "this machine cannot make a mount namespace"
    fi
    NUMBRILLO_PACKAGE_NS=1 exec unshare --mount --propagation private -- bash "$0" "$@"
fi
mount -t tmpfs none /mnt 2>/dev/null && umount /mnt || skip "this machine does not allow mounts"

# awk reads to the end: a reader that leaves early can break apt-get's pipe.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null |
    awk '$2 == "bookworm" && !found {found = $1} END {print found}')
[ -n "$mirror" ] || skip "apt has no Debian 12 (bookworm) source configured"

pkgwork=$(mktemp -d)
merged=$pkgwork/root

# The package, from this build tree's install rules.
timeout 120 cpack -G DEB -B "$pkgwork/deb" --config "$build/CPackConfig.cmake" >"$pkgwork/cpack.log" 2>&1 ||
    { cat "$pkgwork/cpack.log"; die "cpack failed"; }
deb=$(ls "$pkgwork"/deb/numbrillo_*.deb)
lint=$(timeout 300 lintian --fail-on error "$deb" 2>&1) || { echo "$lint"; die "lintian found errors"; }
grep -v '^running with root privileges' <<<"$lint" || true

# The clean base root, made once.
base=$cache/bookworm-minbase
if [ ! -f "$base/.complete" ]; then
    wget -q -T 20 -t 2 -O /dev/null "${mirror%/}/dists/bookworm/Release" ||
        skip "the Debian mirror $mirror cannot be reached"
    rm -rf "$base" "$base.new"
    mkdir -p "$cache"
    echo "making a Debian 12 root with debootstrap (once per build tree)"
    start=$SECONDS
    if ! timeout 600 debootstrap --variant=minbase bookworm "$base.new" "$mirror" \
        >"$cache/debootstrap.log" 2>&1; then
        tail -n 20 "$cache/debootstrap.log"
        umount -R "$base.new/proc" 2>/dev/null || true
        rm -rf "$base.new"
        die "debootstrap failed"
    fi
    umount -R "$base.new/proc" "$base.new/sys" 2>/dev/null || true
    touch "$base.new/.complete"
    mv "$base.new" "$base"
    echo "debootstrap took $((SECONDS - start)) s"
fi

# A throwaway root over the base; downloaded packages kept for the next run.
mkdir -p "$pkgwork/upper" "$pkgwork/overlay-work" "$merged" "$cache/archives/partial"
mount -t overlay overlay \
    -o "lowerdir=$base,upperdir=$pkgwork/upper,workdir=$pkgwork/overlay-work" "$merged" ||
    skip "this machine cannot mount an overlay file system"
mount --bind "$cache/archives" "$merged/var/cache/apt/archives"
mount -t proc proc "$merged/proc"
mount --bind /dev "$merged/dev"
cp /etc/resolv.conf "$merged/etc/resolv.conf"
cp "$deb" "$merged/tmp/"

in_root() { chroot "$merged" "$@"; }
start=$SECONDS
timeout 300 chroot "$merged" apt-get update -qq >"$pkgwork/apt.log" 2>&1 &&
    timeout 600 chroot "$merged" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "/tmp/$(basename "$deb")" >>"$pkgwork/apt.log" 2>&1 ||
    { tail -n 30 "$pkgwork/apt.log"; die "apt could not install the package"; }
echo "apt installed the package and what it needs in $((SECONDS - start)) s"

[ "$(in_root readlink -f /usr/bin/numbrillo)" = /usr/libexec/numbrillo/numbrillo ] ||
    die "/usr/bin/numbrillo does not lead to the program"
for cue in "${cues[@]}"; do
    in_root test -f "/usr/libexec/numbrillo/suoni/$cue" || die "no sound cue $cue beside the program"
done
in_root test -s /usr/share/man/it/man1/numbrillo.1.gz || die "no Italian manual page"
# The teacher's guide with the documents, every link and picture of it there.
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../support/check_links.py" \
    --require guida/index.html "$merged/usr/share/doc/numbrillo" ||
    die "the installed guide does not hold together"
[ "$(in_root numbrillo --version)" = "numbrillo $(dpkg-deb -f "$deb" Version)" ] ||
    die "--version does not give the package's version"

# No display: its one line.
status=0
output=$(in_root env -u DISPLAY -u WAYLAND_DISPLAY numbrillo 2>&1) || status=$?
[ "$status" -eq 1 ] || die "without a display: status $status ($output)"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || die "without a display, more than one line: $output"
case "$output" in numbrillo:*schermo*) ;; *) die "without a display: $output" ;; esac

# Under Xvfb: the program in the root reaches the server through its
# abstract socket, which a chroot does not hide.
cat >"$pkgwork/run-in-root" <<RUN
#!/bin/sh
exec chroot "$merged" /usr/bin/numbrillo "\$@"
RUN
chmod +x "$pkgwork/run-in-root"
export NUMBRILLO_BIN=$pkgwork/run-in-root
# shellcheck source=../support/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
# The test's home and runtime folder, at the same path inside the root.
mkdir -p "$merged$WORK"
mount --bind "$WORK" "$merged$WORK"
# A sound server of the test's own with a null sink, whose socket the
# program in the root reaches through the same bind mount.
# shellcheck source=../support/pulse_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/pulse_server.sh"
PULSE_PID=
RECORDER_PID=
trap 'stop_processes "$RECORDER_PID" "$PULSE_PID"; cleanup; umount -R "$merged" 2>/dev/null || umount -Rl "$merged"; rm -rf "$pkgwork"' EXIT
# Its cookie, runtime and state stay in the test's folder, as do the home
# and runtime folder of the commands that follow.
mkdir -m 700 "$WORK/pulse-home" "$WORK/pulse-run"
export HOME=$WORK/pulse-home XDG_RUNTIME_DIR=$WORK/pulse-run
start_private_pulse "$WORK" numbrillo_sink --exit-idle-time=-1 || fail "PulseAudio did not start"
export NUMBRILLO_E2E_PULSE=$PULSE_SERVER
record_sink "$WORK/recorded.raw" numbrillo_sink

start_xvfb
start_app
title=$(wait_windows 1)
read -r x y w h < <(window_geometry "$title")
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "title screen at $x $y, $w x $h"

# The installed plugin loads after the first frame and hands every cue read
# from the installed files to the server's cache, each as "numbrillo-" and its
# file's name, with no word of sounds missing.
plugin_loaded() {
    grep -q "libexec/numbrillo/$plugin" "/proc/$APP_PID/maps" 2>/dev/null
}
cues_cached() {
    local samples cue
    samples=$(pactl list short samples | awk '{print $2}')
    for cue in "${cues[@]}"; do
        grep -qx "numbrillo-${cue%.wav}" <<<"$samples" || return 1
    done
}
within 20 plugin_loaded || fail "the installed sound plugin was not loaded: $(cat "$WORK/app.log")"
within 20 cues_cached || fail "the cues are not in the server's cache: $(pactl list short samples)"
# A cue heard: a wrong answer in "Componi il 10 (1)" plays the installed
# "no" cue on the null sink.
open_exercise "${MENU_COMPONI_10_1[@]}"
click_at "${FORM1_TEXT1[@]}"
from=$(recorded_bytes "$WORK/recorded.raw")
answer -1
within 10 heard_since "$WORK/recorded.raw" "$from" || fail "no cue was heard on the null sink"
if grep -qi "suoni\|sound\|pulse" "$WORK/app.log"; then
    fail "the program's output speaks of its sounds: $(cat "$WORK/app.log")"
fi
echo PASS
