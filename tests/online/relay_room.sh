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

test_name=relay_room
mode=${1:-}
game=${2:-}
relay=${3:-}
proxy=${4:-}
source "$(dirname "$0")/common.sh"
[ -x "$game" ] || fail "no game executable: '$game'"
[ -x "$relay" ] || fail "no relay executable: '$relay'"
[ -x "$proxy" ] || fail "no proxy executable: '$proxy'"

relay_port=$("$proxy" --free-port) || fail "no free port"
start_process relay "$relay" --bind 127.0.0.1 --port "$relay_port" --max-rooms 4
wait_for_line "$work/relay.out" "listening" 10 || { show_logs; fail "the relay did not start"; }

options=(--relay "127.0.0.1:$relay_port" --relay-only --computer --stage 0)
start_game host --host --fighter 0 "${options[@]}"
wait_for_line "$work/host.out" "^room " 30 || { show_logs; fail "the host printed no room code"; }
code=$(sed -n 's/^room \([0-9A-Z]*\)$/\1/p' "$work/host.out" | head -n 1)
[ ${#code} -eq 6 ] || { show_logs; fail "not a room code: '$code'"; }
# Typed in lower case, as a player may.
start_game guest --join "${code,,}" --fighter 5 "${options[@]}"

if [ "$mode" = quit ]; then
    wait_for_line "$work/guest.out" "bout started" 60 || { show_logs; fail "no bout started"; }
    sleep 2
    kill -TERM "$guest_pid"
    wait_for_exit "$host_pid" 30 || { show_logs; fail "the host did not end within 30 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "the host ended with $status"; }
    grep -q "galvein: online: peer quit" "$work/host.err" || { show_logs; fail "the host did not report 'peer quit'"; }
    # A code nobody opened: one line, and the game ends by itself.
    start_game stranger --join 3WWWWW --relay "127.0.0.1:$relay_port" --computer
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
host_replay=$(replay_of host)
guest_replay=$(replay_of guest)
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
