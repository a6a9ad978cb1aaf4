#!/usr/bin/env bash
# Two game processes play each other on this machine, the computer on both
# sides, without a display (SDL's dummy drivers). Everything goes to
# 127.0.0.1 and every wait is bounded.
#   two_players.sh bout GAME PROXY
#       a bout and a rematch through a link made worse on purpose (delay,
#       jitter, loss, duplicates, reordering): both games end by themselves
#       with 0, their replays of each bout are the same bytes, and the
#       players changed sides for the rematch
#   two_players.sh quit GAME PROXY
#       the guest is asked to close (SIGTERM) during the bout: the host hears
#       that the other player left and ends with 0
#   two_players.sh lost GAME PROXY
#       the guest is killed during the bout: the host finds the link lost and
#       ends with 0
set -u

test_name=two_players
mode=${1:-}
game=${2:-}
proxy=${3:-}
source "$(dirname "$0")/common.sh"
[ -x "$game" ] || fail "no game executable: '$game'"
[ -x "$proxy" ] || fail "no proxy executable: '$proxy'"

host_port=$("$proxy" --free-port) || fail "no free port"
player_options=(--computer --stage 0)

case "$mode" in
bout)
    proxy_port=$("$proxy" --free-port) || fail "no free port"
    [ "$proxy_port" != "$host_port" ] || fail "the same free port twice"
    "$proxy" --listen "$proxy_port" --to "$host_port" --delay 30 --jitter 20 --drop 5 \
        --duplicate 3 --reorder 5 --seed 7 --seconds 560 >"$work/proxy.out" 2>&1 &
    pids+=($!)
    start_game host --host "$host_port" --delay auto --fighter bakuzan --bouts 2 "${player_options[@]}"
    wait_for_line "$work/host.out" "hosting" 20 || { show_logs; fail "the host did not start"; }
    start_game guest --join "127.0.0.1:$proxy_port" --fighter taihou --bouts 2 "${player_options[@]}"
    for name in host guest; do
        eval "pid=\$${name}_pid"
        wait_for_exit "$pid" 540 || { show_logs; fail "$name did not end within 540 s"; }
        [ "$status" -eq 0 ] || { show_logs; fail "$name ended with $status"; }
        [ "$(grep -c "bout over at frame" "$work/$name.out")" -eq 2 ] || { show_logs; fail "$name did not see two bouts end"; }
    done
    # The replays' names carry the left fighter first: the host's bakuzan
    # on the left in the first bout, on the right in the rematch.
    for matchup in bakuzan-vs-taihou taihou-vs-bakuzan; do
        host_replay=$(ls "$work"/host/data/galvein/replays/*_"$matchup".replay 2>/dev/null | head -n 1)
        guest_replay=$(ls "$work"/guest/data/galvein/replays/*_"$matchup".replay 2>/dev/null | head -n 1)
        [ -n "$host_replay" ] && [ -n "$guest_replay" ] || { show_logs; ls -R "$work"/*/data >&2; fail "no replay of $matchup on both"; }
        cmp "$host_replay" "$guest_replay" || fail "the two replays of $matchup differ"
    done
    cat "$work/proxy.out"
    ;;
quit | lost)
    start_game host --host "$host_port" --fighter 2 "${player_options[@]}"
    wait_for_line "$work/host.out" "hosting" 20 || { show_logs; fail "the host did not start"; }
    start_game guest --join "127.0.0.1:$host_port" --fighter 9 "${player_options[@]}"
    wait_for_line "$work/guest.out" "bout started" 60 || { show_logs; fail "no bout started"; }
    sleep 2
    if [ "$mode" = quit ]; then
        kill -TERM "$guest_pid"
        expected="peer quit"
    else
        kill -KILL "$guest_pid"
        expected="lost"
    fi
    wait_for_exit "$host_pid" 30 || { show_logs; fail "the host did not end within 30 s"; }
    [ "$status" -eq 0 ] || { show_logs; fail "the host ended with $status"; }
    grep -q "galvein: online: $expected" "$work/host.err" || { show_logs; fail "the host did not report '$expected'"; }
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
echo "two_players: $mode passed"
