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

# start_private_pulse DIR SINK [ARG...]: start_pulse in a session of its own.
# The server's home, runtime folder and state are under DIR/pulse, and every
# client this shell starts from now on shares that state and spawns no server
# of its own (DIR/client.conf): nothing of a desktop's sound server is read or
# written, nor one started beside it.
start_private_pulse() {
    local dir=$1
    mkdir -p "$dir/pulse/home" "$dir/pulse/run" "$dir/pulse/state"
    chmod 700 "$dir/pulse/run"
    printf 'autospawn = no\n' >"$dir/client.conf"
    export PULSE_CLIENTCONFIG=$dir/client.conf PULSE_RUNTIME_PATH=$dir/pulse/run \
        PULSE_STATE_PATH=$dir/pulse/state
    HOME=$dir/pulse/home XDG_RUNTIME_DIR=$dir/pulse/run start_pulse "$@"
}

# record_sink FILE SINK: everything played into SINK from now on, as 16-bit
# mono at 44100 Hz, appended to FILE. The short latency keeps the idle sink
# recorded too, silence included, so a byte offset is a point in time. Sets
# RECORDER_PID.
record_sink() {
    parec -d "$2.monitor" --latency-msec=10 --format=s16le --rate=44100 --channels=1 --raw >"$1" &
    # shellcheck disable=SC2034 # for the caller
    RECORDER_PID=$!
}

recorded_bytes() {
    stat -c %s "$1"
}

# sox's figure NAME for a raw recording. Read in the C locale: an Italian one
# makes awk misread the decimal points.
sound_figure() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$1" -n stat 2>&1 |
        LC_ALL=C awk -v name="$2" '$0 ~ "^" name " *:" {print $NF}'
}

# heard_since FILE FROM: whether something louder than 5 % of full scale
# reached the sink after byte FROM of the recording. Keeps that part in
# FILE.heard, for sound_figure.
heard_since() {
    tail -c +$(($2 + 1)) "$1" >"$1.heard"
    [ "$(sound_figure "$1.heard" 'Maximum amplitude' | LC_ALL=C awk '{print ($1 > 0.05)}')" = 1 ]
}

# quiet FILE: whether the last fifth of a second recorded is silent, so that
# a cue that follows is heard on its own.
quiet() {
    tail -c 17640 "$1" >"$1.last"
    [ "$(sound_figure "$1.last" 'Maximum amplitude' | LC_ALL=C awk '{print ($1 < 0.01)}')" = 1 ]
}
