#!/usr/bin/env bash
# Spectators on this machine: two computer-played games play one bout with
# a fixed seed while spectators come and go, and the same bout is played
# with no spectator at all. Without a display (SDL's dummy
# drivers); everything goes to 127.0.0.1 and every wait is bounded.
#   watchers.sh GAME PROXY
#     - late:   joins about 10 s into the bout, catches up, stays to the end
#     - leaver: joins, and is asked to close (SIGTERM) after a few seconds
#     - frozen: joins, is stopped (SIGSTOP) for 10 s, then continued: the
#               host drops it for falling behind, and it ends by itself
#   The players' replays are the same bytes as each other's and as the bout
#   played without spectators (first, on its own), and so is the replay of
#   the spectator that stayed.
set -u

test_name=watchers
game=${1:-}
proxy=${2:-}
source "$(dirname "$0")/common.sh"
[ -x "$game" ] || fail "no game executable: '$game'"
[ -x "$proxy" ] || fail "no proxy executable: '$proxy'"

port=$("$proxy" --free-port) || fail "no free port"
alone_port=$("$proxy" --free-port) || fail "no free port"
[ "$port" != "$alone_port" ] || fail "the same free port twice"
seed=20261214
host_options=(--computer --stage 0 --fighter 3 --seed "$seed")
guest_options=(--computer --stage 0 --fighter 11)

# The bout with no spectator first: one game pair at a time keeps the
# machine's load low.
start_game alone_host --host "$alone_port" "${host_options[@]}"
wait_for_line "$work/alone_host.out" "hosting" 20 || { show_logs; fail "the first host did not start"; }
start_game alone_guest --join "127.0.0.1:$alone_port" "${guest_options[@]}"
for name in alone_host alone_guest; do
    eval "pid=\$${name}_pid"
    wait_for_exit "$pid" 240 || { show_logs; fail "$name did not end within 240 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "$name ended with $status"; }
done

start_game host --host "$port" "${host_options[@]}"
wait_for_line "$work/host.out" "hosting" 20 || { show_logs; fail "the host did not start"; }
start_game guest --join "127.0.0.1:$port" "${guest_options[@]}"
wait_for_line "$work/host.out" "bout started" 60 || { show_logs; fail "no bout started"; }

start_game frozen --watch "127.0.0.1:$port" --exit-after-bout
wait_for_line "$work/frozen.out" "watch: bout started" 20 || { show_logs; fail "the frozen spectator never saw the bout"; }
start_game leaver --watch "127.0.0.1:$port" --exit-after-bout
wait_for_line "$work/leaver.out" "watch: bout started" 20 || { show_logs; fail "the leaving spectator never saw the bout"; }
kill -STOP "$frozen_pid"
sleep 3
kill -0 "$leaver_pid" 2>/dev/null || { show_logs; fail "the leaving spectator ended before it was asked to"; }
kill -TERM "$leaver_pid"
sleep 2
start_game late --watch "127.0.0.1:$port" --exit-after-bout
sleep 5
kill -CONT "$frozen_pid"
wait_for_line "$work/late.out" "watch: bout started" 20 || { show_logs; fail "the late spectator never saw the bout"; }
grep -q "bout over" "$work/host.out" && { show_logs; fail "the bout ended before the late spectator joined"; }

for name in host guest late frozen leaver; do
    eval "pid=\$${name}_pid"
    wait_for_exit "$pid" 240 || { show_logs; fail "$name did not end within 240 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "$name ended with $status"; }
done
for name in host guest alone_host alone_guest; do
    grep -q "online: bout over at frame" "$work/$name.out" || { show_logs; fail "$name saw no end of the bout"; }
done
grep -q "watch: bout over at frame" "$work/late.out" || { show_logs; fail "the late spectator saw no end of the bout"; }
grep -q "spectator [0-9] closed: fell more than 5 s behind" "$work/host.err" ||
    { show_logs; fail "the host did not drop the frozen spectator"; }
grep -q "watch: behind" "$work/frozen.err" || { show_logs; fail "the frozen spectator was not told it fell behind"; }

reference=$(replay_of alone_host)
[ -n "$reference" ] || { show_logs; fail "the bout without spectators left no replay"; }
for name in alone_guest host guest late; do
    replay=$(replay_of "$name")
    [ -n "$replay" ] || { show_logs; fail "$name kept no replay"; }
    cmp "$reference" "$replay" || fail "$name's replay differs from the bout played without spectators"
done
grep -h "bout over at frame" "$work/host.out"
grep -h "online: spectator\|a spectator joined" "$work/host.err"
echo "watchers: passed"
