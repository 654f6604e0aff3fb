#!/usr/bin/env bash
# Installs what is missing, builds Numbrillo with its tests and runs them all.
# Then the whole suite again, the monkey included, under the sanitizers, and
# each fuzzer for NUMBRILLO_FUZZ_SECONDS (60; 0 skips them).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
    "${CHECK_PACKAGES[@]}"
ensure_locales it_IT.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8

# A skipped test says why in one line of its own output, which ctest keeps
# to its log: shown here after the suite.
suite() {
    local rc=0
    (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900 "${@:2}") || rc=$?
    grep -h '^SKIP: ' "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sed 's/^/numbrillo: /' || true
    return "$rc"
}

# Each target from the seed corpus, in a corpus of the build's own; an input
# that breaks a property is kept as an artifact to add to the regressions.
fuzz() {
    local target=$1 seconds=$2 dir=$NUMBRILLO_CHECKED_BUILD/fuzzing
    local corpus=$dir/corpus/$target
    mkdir -p "$corpus" "$dir/artifacts"
    if ! "$NUMBRILLO_CHECKED_BUILD/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
        "$corpus" "$NUMBRILLO_ROOT/tests/fuzz/corpus/$target" >"$dir/$target.log" 2>&1; then
        tail -n 40 "$dir/$target.log"
        echo "numbrillo: $target broke a property; add the input from $dir/artifacts to" \
            "tests/fuzz/regressions/$target" >&2
        return 1
    fi
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$dir/$target.log" | sed "s/^/$target: /"
}

timed build_numbrillo ON
timed suite "$NUMBRILLO_BUILD" "$@"
timed build_checked
timed suite "$NUMBRILLO_CHECKED_BUILD" "$@"
fuzz_seconds=${NUMBRILLO_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    timed fuzz fuzz_testo_in_numero "$fuzz_seconds"
    timed fuzz fuzz_numero_locale "$fuzz_seconds"
    # The WAV reader's inputs are few in kind: half the time covers them.
    timed fuzz fuzz_wav_sound "$(((fuzz_seconds + 1) / 2))"
fi
