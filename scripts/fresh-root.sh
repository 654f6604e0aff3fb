#!/usr/bin/env bash
# Runs a command in a clean Debian 12 root, as on a newcomer's machine: a minbase
# root with only git and sudo added, the committed project cloned into it, and
# the command run there as root. Not part of the test command: run it before a
# change to what is installed or to what the tests need lands.
#
#   ./scripts/fresh-root.sh                        # the README's test command
#   ./scripts/fresh-root.sh './scripts/run.sh'     # any command, from the clone
#
# It clones what is committed (HEAD), not the work tree. The minbase root is
# made once with debootstrap and kept as a tarball in NUMBRILLO_FRESH_ROOT_DIR
# (/var/tmp/numbrillo-fresh-root); each run unpacks a fresh copy beside it and
# keeps it afterwards for a look, named at the end. Exit status: the command's.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "fresh-root: needs root or sudo" >&2; exit 1; }
    exec sudo --preserve-env=NUMBRILLO_FRESH_ROOT_DIR bash "$0" "$@"
fi

cmd=${1:-./scripts/test.sh}
work=${NUMBRILLO_FRESH_ROOT_DIR:-/var/tmp/numbrillo-fresh-root}
tarball=$work/bookworm-minbase.tar

ensure_packages debootstrap git
[ -z "$(git -C "$NUMBRILLO_ROOT" status --porcelain --untracked-files=no)" ] ||
    echo "fresh-root: the work tree has uncommitted changes; only HEAD is tried"

if [ ! -f "$tarball" ]; then
    # awk reads to the end: a reader that leaves early can break apt-get's pipe.
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null |
        awk '$2 == "bookworm" && !found {found = $1} END {print found}')
    [ -n "$mirror" ] || { echo "fresh-root: apt has no Debian 12 (bookworm) source" >&2; exit 1; }
    mkdir -p "$work"
    base=$(mktemp -d "$work/base.XXXXXX")
    echo "fresh-root: making a Debian 12 minbase root from $mirror (once)"
    if ! debootstrap --variant=minbase --include=ca-certificates,git,sudo bookworm "$base" \
        "$mirror" >"$work/debootstrap.log" 2>&1; then
        tail -n 20 "$work/debootstrap.log" >&2
        rm -rf "$base"
        exit 1
    fi
    tar -C "$base" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
    rm -rf "$base"
fi

root=$(mktemp -d "$work/root.$(date +%Y%m%d-%H%M%S).XXXX")
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The installer writes these on every Debian machine; debootstrap does not, and
# without them "localhost" names nothing (the browsers' drivers listen there).
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
git clone -q "$NUMBRILLO_ROOT" "$root/root/project"
echo "fresh-root: running '$cmd' in $root at $(git -C "$root/root/project" log -1 --format='%h %s')"

# The mounts live in a namespace of their own and end with it, whatever
# the command leaves behind.
start=$SECONDS
rc=0
unshare --mount --propagation private -- bash -c '
    root=$1 cmd=$2
    for m in proc sys dev dev/pts dev/shm; do mount --bind "/$m" "$root/$m"; done
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/project && $cmd"
' fresh-root "$root" "$cmd" || rc=$?
echo "fresh-root: '$cmd' exited $rc after $((SECONDS - start)) s; the root is kept at $root" \
    "(rm -rf it when done)"
exit "$rc"
