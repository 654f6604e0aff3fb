# shellcheck shell=bash
# Sourced by the tests and benchmarks that start servers of their own: a
# temporary folder, WORK, for their sockets, logs and pictures, and at exit
# the processes in PIDS ended, then the folder removed. A script whose
# processes come and go names them in its own processes_at_exit instead.

WORK=$(mktemp -d "${TMPDIR:-/tmp}/numbrillo.XXXXXX") || exit 1
PIDS=()

# Ends each process given and waits for it, so that no server is still
# shutting down when the next test starts one.
stop_processes() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

processes_at_exit() {
    echo "${PIDS[@]}"
}

# shellcheck disable=SC2317 # run by the trap
cleanup() {
    # shellcheck disable=SC2046 # process ids are words
    stop_processes $(processes_at_exit)
    rm -rf "$WORK"
}
trap cleanup EXIT
