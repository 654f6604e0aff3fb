# shellcheck shell=bash
# within SECONDS COMMAND...: runs the command every 50 ms until it succeeds,
# for at most that many seconds.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
