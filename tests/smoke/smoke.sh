#!/usr/bin/env bash
# Smoke tests of the real game executable.
#   smoke.sh window GAME CLOSER   under a virtual X display the window opens,
#                                 and a close request ends the game with 0
#   smoke.sh no-display GAME      without any display the game exits with -1
#                                 (255) and says why in one line on stderr
set -u

fail() {
    echo "smoke: $*" >&2
    exit 1
}

mode=${1:-}
game=${2:-}
[ -x "$game" ] || fail "no game executable: '$game'"
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
title='ガルヴェイン'
export LC_ALL=C.UTF-8

# Runs inside xvfb-run: start the game, wait for its window, check the
# caption, ask it to close. The window is found by the game's process id:
# xdotool's --name cannot match a Japanese caption (it reads WM_NAME through
# Xlib's C locale), so the caption is compared byte for byte instead.
inside_display() {
    local closer=$1 pid window name rc log
    log=$(mktemp)
    # The player's own settings must not change what the test sees.
    XDG_CONFIG_HOME=$(mktemp -d)
    export XDG_CONFIG_HOME
    cd "$(dirname "$game")" || fail "cannot enter the game's folder"
    "$game" 2>"$log" &
    pid=$!
    # Looked for every 20 ms (xdotool's own --sync waits longer between looks),
    # so the close request below comes while the game is still loading.
    window=
    for _ in $(seq 1 1500); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.02
    done
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null
        fail "no window of the game appeared within 30 s; its stderr: $(cat "$log")"
    fi
    name=$(xdotool getwindowname "$window")
    [ "$name" = "$title" ] || fail "window caption is '$name', expected '$title'"
    kill -0 "$pid" 2>/dev/null || fail "the game ended before it was asked to"
    # The window shows before the pictures are loaded: closing it at once
    # closes it in the middle of the loading, which must not hold it up.
    asked=$(date +%s%N)
    "$closer" "$window" || fail "could not send the close request"
    for _ in $(seq 1 400); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "the game did not end within 20 s of the close request"
    fi
    took=$((($(date +%s%N) - asked) / 1000000))
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "exit code $rc after closing the window, expected 0; its stderr: $(cat "$log")"
    [ "$took" -le "${SMOKE_CLOSE_MS:-1000}" ] || fail "the game took $took ms to end after the close request"
    rm -rf "$log" "$XDG_CONFIG_HOME"
    echo "smoke: window '$name' opened and closed during the loading, ended after $took ms, exit code 0"
}

case "$mode" in
    window)
        closer=${3:-}
        [ -x "$closer" ] || fail "no close helper: '$closer'"
        exec xvfb-run -a "$0" inside-display "$game" "$closer"
        ;;
    inside-display)
        inside_display "${3:-}"
        ;;
    no-display)
        errors=$(mktemp)
        settings=$(mktemp -d)
        runtime=$(mktemp -d)
        trap 'rm -rf "$errors" "$settings" "$runtime"' EXIT
        # Asked for X11, and left to SDL's own choice, where it would fall
        # back on its off-screen driver and run unseen. (A runtime folder of
        # its own keeps libwayland from adding a line about a missing one.)
        for driver in x11 ""; do
            env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} \
                XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$settings" timeout 20 "$game" 2>"$errors" >/dev/null
            rc=$?
            [ "$rc" -eq 255 ] || fail "exit code $rc without a display (driver '${driver}'), expected 255 (-1)"
            lines=$(wc -l <"$errors")
            [ "$lines" -eq 1 ] || fail "expected one line on stderr, got $lines: $(cat "$errors")"
            grep -q "^$title: " "$errors" || fail "the line does not name the game: $(cat "$errors")"
            echo "smoke: without a display (driver '${driver}'): exit code 255, said: $(cat "$errors")"
        done
        ;;
    *)
        fail "usage: smoke.sh window GAME CLOSER | no-display GAME"
        ;;
esac
