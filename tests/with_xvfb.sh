#!/usr/bin/env bash
# Runs a command under a virtual X server of its own and returns its exit
# code. Xvfb picks a free display number itself (-displayfd), so tests
# started at the same moment, here or by anybody else on the machine, never
# share one: xvfb-run -a can give two of them the same number, and the first
# to end then takes the other's display away. The server does not reset when
# its last client leaves (-noreset): a client connecting during the reset,
# such as a game started again, or while a test looks for its window, would
# be turned away.
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -u
screen=${1:?usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]}
shift
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]" >&2; exit 2; }

numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberFile"' EXIT
# Xvfb writes the number once it takes connections.
for _ in $(seq 1 300); do
    [ -s "$numberFile" ] && break
    kill -0 "$server" 2>/dev/null || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
number=$(head -n 1 "$numberFile")
[ -n "$number" ] || { echo "with_xvfb: Xvfb gave no display number within 15 s" >&2; exit 1; }
DISPLAY=:$number "$@"
