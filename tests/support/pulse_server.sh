# shellcheck shell=bash
# Sourced by the tests that need a PulseAudio server of their own.

# start_pulse DIR SINK [ARG...]: a server with none of the default modules (no
# hardware, no session bus), its socket DIR/pulse.sock open to any client of
# this machine, and one null sink SINK, the default, unmuted at full volume;
# further arguments go to pulseaudio. Sets PULSE_PID and exports PULSE_SERVER.
# Fails, with the server's log on stderr, if it does not answer within 10 s.
start_pulse() {
    local dir=$1 sink=$2
    shift 2
    pulseaudio -n --daemonize=no --use-pid-file=no --log-target=stderr \
        --load="module-native-protocol-unix socket=$dir/pulse.sock auth-anonymous=1" \
        --load="module-null-sink sink_name=$sink rate=44100 channels=2" \
        "$@" 2>"$dir/pulse.log" &
    PULSE_PID=$!
    export PULSE_SERVER=unix:$dir/pulse.sock
    for _ in $(seq 100); do
        kill -0 "$PULSE_PID" 2>/dev/null || break
        if pactl info >/dev/null 2>&1; then
            pactl set-default-sink "$sink" && pactl set-sink-mute "$sink" 0 &&
                pactl set-sink-volume "$sink" 100%
            return
        fi
        sleep 0.1
    done
    grep -v 'not intended to be run as root' "$dir/pulse.log" >&2
    return 1
}

