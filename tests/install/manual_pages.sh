#!/usr/bin/env bash
# The manual pages as `man` shows them: the English one and the Italian one,
# which man picks in an Italian session, both render without a warning, and
# each describes exactly the options that --help lists.
#   manual_pages.sh BUILD_DIR PROGRAM
set -euo pipefail
build=$1
program=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
export MANPATH=$prefix/share/man MANWIDTH=80 LANGUAGE=
english=$prefix/share/man/man1/numbrillo.1.gz
italian=$prefix/share/man/it/man1/numbrillo.1.gz

# Which page man takes, by the session's language.
[ "$(LC_ALL=it_IT.UTF-8 man -w numbrillo)" = "$italian" ] ||
    fail "an Italian session gets $(LC_ALL=it_IT.UTF-8 man -w numbrillo), not the Italian page"
[ "$(LC_ALL=C.UTF-8 man -w numbrillo)" = "$english" ] ||
    fail "an English session gets $(LC_ALL=C.UTF-8 man -w numbrillo), not the English page"

# The options --help lists, one a line.
help_options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help |
    grep -oE '^  (-[a-z], )?--[a-z]+' | grep -oE -- '--?[a-z]+' | sort -u)
[ -n "$help_options" ] || fail "--help lists no options"

# The options a page describes: the tags of its options' section.
page_options() {
    zcat "$1" | awk -v section="$2" '
        /^\.SH / { inside = ($2 == section); next }
        inside && previous == ".TP" { print }
        { previous = $0 }' |
        sed 's/\\-/-/g' | grep -oE -- '--?[a-z]+' | sort -u
}

for entry in "C.UTF-8 $english OPTIONS DESCRIPTION" "it_IT.UTF-8 $italian OPZIONI DESCRIZIONE"; do
    read -r locale page options description <<<"$entry"
    [ -s "$page" ] || fail "$page not installed"
    warnings=$(LC_ALL=$locale man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    rendered=$(LC_ALL=$locale man -l "$page" 2>/dev/null)
    grep -q "^$description" <<<"$rendered" || fail "$page: no $description section"
    [ "$(page_options "$page" "$options")" = "$help_options" ] ||
        fail "$page describes $(page_options "$page" "$options" | tr '\n' ' ')but --help lists $(tr '\n' ' ' <<<"$help_options")"
done
# Accented letters reach the reader as they are written.
LC_ALL=it_IT.UTF-8 man -l "$italian" 2>/dev/null | grep -q "è un programma a tutto schermo" ||
    fail "the Italian page's accented letters do not render"
echo PASS
