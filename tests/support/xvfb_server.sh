# shellcheck shell=bash
# Sourced by the tests and benchmarks that need an X server of their own.

# start_xvfb_server DIR: an Xvfb of NUMBRILLO_E2E_SCREEN pixels (1024x768 by
# default), with NUMBRILLO_E2E_XVFB_ARGS added to its arguments, its log in
# DIR/xvfb.log. Sets XVFB_PID and XVFB_DISPLAY; fails if no server started.
#
# -noreset: by default the server resets whenever its last client leaves, and
# drops a client still in its handshake on the way; a program starting while
# a test's xwininfo or import finished could not open the display (about one
# start in thirty, here).
#
# The number is drawn from 100 to 999 rather than searched from 0, which
# hands out the number a server has just given up. A number in use makes Xvfb
# end, and another is drawn.
start_xvfb_server() {
    local dir=$1 number
    mkdir -p "$dir"
    rm -f "$dir/display"
    mkfifo "$dir/display"
    for _ in 1 2 3 4 5; do
        # shellcheck disable=SC2086 # the extra arguments are words
        Xvfb ":$((100 + RANDOM % 900))" -displayfd 3 -screen 0 "${NUMBRILLO_E2E_SCREEN:-1024x768}x24" \
            -nolisten tcp -noreset ${NUMBRILLO_E2E_XVFB_ARGS:-} \
            3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
        XVFB_PID=$!
        if read -r -t 20 number <"$dir/display"; then
            # shellcheck disable=SC2034 # for the caller
            XVFB_DISPLAY=":$number"
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    XVFB_PID=
    return 1
}
