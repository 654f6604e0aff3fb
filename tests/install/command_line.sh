#!/usr/bin/env bash
# The command line, without a display: --help and --version answer and end
# with status 0; an unknown option or argument gives one line and status 2.
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }
run() {
    OUT=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" 2>"$ERRFILE")
    STATUS=$?
    ERR=$(cat "$ERRFILE")
}
ERRFILE=$(mktemp)
trap 'rm -f "$ERRFILE"' EXIT

for option in --help -h; do
    run "$option"
    [ "$STATUS" -eq 0 ] || fail "$option: status $STATUS"
    [ -z "$ERR" ] || fail "$option wrote to stderr: $ERR"
    for text in "Uso: numbrillo" "Usage: numbrillo" "--adatta" "--lavagna" "--version" "suoni"; do
        grep -qF -- "$text" <<<"$OUT" || fail "$option does not mention $text"
    done
done

run --version
[ "$STATUS" -eq 0 ] && [ "$OUT" = "numbrillo $version" ] || fail "--version: $STATUS '$OUT'"

# --help wins wherever it stands, before the display is looked for.
run --adatta --lavagna --help
[ "$STATUS" -eq 0 ] || fail "--adatta --lavagna --help: status $STATUS"

for wrong in --nonesiste -x extra "--adatta --nonesiste" "-platform"; do
    # shellcheck disable=SC2086
    run $wrong
    [ "$STATUS" -eq 2 ] || fail "'$wrong': status $STATUS"
    [ -z "$OUT" ] || fail "'$wrong' wrote to stdout"
    [ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "'$wrong': not one line: $ERR"
    case "$ERR" in numbrillo:*) ;; *) fail "'$wrong': $ERR" ;; esac
done

# Qt's own options are Qt's: with them the program goes on to look for the
# display.
run -platform xcb -reverse
[ "$STATUS" -eq 1 ] || fail "Qt's options: status $STATUS ($ERR)"
# So do the program's own, which ask nothing of the display.
run --lavagna --adatta
[ "$STATUS" -eq 1 ] || fail "--lavagna --adatta: status $STATUS ($ERR)"
echo PASS
