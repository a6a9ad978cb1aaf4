#!/usr/bin/env bash
# Three processes on this machine: galvein-relay, a host that opens a room
# on it and a guest that joins by the room's code, the computer on both
# sides, without a display. Both games force the relay's forwarding
# (--relay-only), so every datagram passes through the relay. Everything
# goes to 127.0.0.1 and every wait is bounded.
#   relay_room.sh bout GAME RELAY PROXY     (PROXY: udp_proxy, for a free port)
#       the whole bout: both games end by themselves with 0, their replays
#       are the same bytes, and the relay forwarded the bout
#   relay_room.sh quit GAME RELAY PROXY
#       the guest is asked to close during the bout: the host, through the
#       relay, hears that the other player left and ends with 0; then a code
#       nobody opened is refused with one line
set -u

fail() {
    echo "relay_room: $*" >&2
    exit 1
}

mode=${1:-}
game=${2:-}
relay=${3:-}
proxy=${4:-}
[ -x "$game" ] || fail "no game executable: '$game'"
[ -x "$relay" ] || fail "no relay executable: '$relay'"
[ -x "$proxy" ] || fail "no proxy executable: '$proxy'"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8

start_player() {
    local name=$1
    shift
    mkdir -p "$work/$name/config" "$work/$name/data"
    XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
        "$game" --mute "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    eval "${name}_pid=$!"
}

wait_for_line() {
    local file=$1 text=$2 seconds=$3 i
    for ((i = 0; i < seconds * 10; i++)); do
        grep -q -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

wait_for_exit() {
    local pid=$1 seconds=$2 i
    for ((i = 0; i < seconds * 10; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

show_logs() {
    for name in relay host guest; do
        for stream in out err; do
            echo "--- $name $stream" >&2
            cat "$work/$name.$stream" >&2 2>/dev/null
        done
    done
}

relay_port=$("$proxy" --free-port) || fail "no free port"
"$relay" --bind 127.0.0.1 --port "$relay_port" --max-rooms 4 >"$work/relay.out" 2>"$work/relay.err" &
relay_pid=$!
pids+=($relay_pid)
wait_for_line "$work/relay.out" "listening" 10 || { show_logs; fail "the relay did not start"; }

options=(--relay "127.0.0.1:$relay_port" --relay-only --computer --stage 0)
start_player host --host --fighter 0 "${options[@]}"
wait_for_line "$work/host.out" "^room " 30 || { show_logs; fail "the host printed no room code"; }
code=$(sed -n 's/^room \([0-9A-Z]*\)$/\1/p' "$work/host.out" | head -n 1)
[ ${#code} -eq 6 ] || { show_logs; fail "not a room code: '$code'"; }
# Typed in lower case, as a player may.
start_player guest --join "${code,,}" --fighter 5 "${options[@]}"

if [ "$mode" = quit ]; then
    wait_for_line "$work/guest.out" "bout started" 60 || { show_logs; fail "no bout started"; }
    sleep 2
    kill -TERM "$guest_pid"
    wait_for_exit "$host_pid" 30 || { show_logs; fail "the host did not end within 30 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "the host ended with $status"; }
    grep -q "galvein: online: peer quit" "$work/host.err" || { show_logs; fail "the host did not report 'peer quit'"; }
    # A code nobody opened: one line, and the game ends by itself.
    start_player stranger --join 3WWWWW --relay "127.0.0.1:$relay_port" --computer
    wait_for_exit "$stranger_pid" 30 || { show_logs; fail "the stranger did not end within 30 s"; }
    grep -q "galvein: online: relay: no room has this code" "$work/stranger.err" ||
        { cat "$work/stranger.err" >&2; fail "an unknown code was not refused in one line"; }
    echo "relay_room: quit passed"
    exit 0
fi
[ "$mode" = bout ] || fail "unknown mode '$mode'"

for name in host guest; do
    eval "pid=\$${name}_pid"
    wait_for_exit "$pid" 270 || { show_logs; fail "$name did not end within 270 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "$name ended with $status"; }
    grep -q "bout over at frame" "$work/$name.out" || { show_logs; fail "$name saw no end of the bout"; }
done
grep -q "galvein: online: through the relay" "$work/guest.out" || { show_logs; fail "the guest did not go through the relay"; }
host_replay=$(ls "$work"/host/data/galvein/replays/*.replay 2>/dev/null | tail -n 1)
guest_replay=$(ls "$work"/guest/data/galvein/replays/*.replay 2>/dev/null | tail -n 1)
[ -n "$host_replay" ] && [ -n "$guest_replay" ] || { show_logs; fail "a replay is missing"; }
cmp "$host_replay" "$guest_replay" || fail "the two replays differ"

kill -TERM "$relay_pid"
wait_for_exit "$relay_pid" 10 || { show_logs; fail "the relay did not stop on SIGTERM"; }
[ "$status" -eq 0 ] || { show_logs; fail "the relay ended with $status"; }
forwarded=$(sed -n 's/.* \([0-9]*\) datagrams forwarded.*/\1/p' "$work/relay.out")
# A bout is a minute or more of 60 packets a second each way.
[ "${forwarded:-0}" -gt 3000 ] || { show_logs; fail "the relay forwarded ${forwarded:-no} datagrams"; }
grep "galvein-relay: room" "$work/relay.out"
echo "relay_room: bout passed ($forwarded datagrams forwarded)"
