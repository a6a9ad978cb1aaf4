#!/usr/bin/env bash
# Smoke tests of the real game executable.
#   smoke.sh window GAME CLOSER   under a virtual X display the window opens,
#                                 and a close request ends the game with 0
#   smoke.sh no-display GAME      without any display the game exits with -1
#                                 (255) and says why in one line on stderr
#   smoke.sh replay-refused GAME  galvein --replay with no replay kept, or a
#                                 damaged one: exit code 1 and one line, before
#                                 any window opens (so without a display)
#   smoke.sh settings-keys GAME CLOSER
#                                 F10 and F6 change the window's size and the
#                                 music's volume, kept in the settings file
#                                 for the next start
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

# Runs under a virtual X display: start the game, wait for its window, check the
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

# The game's window, once it is there: SDL may open a first one and replace
# it while the renderer starts, so the last one standing is the game's.
game_window() {
    local pid=$1 window
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1)
        if [ -n "$window" ] && xdotool getwindowgeometry "$window" >/dev/null 2>&1; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to 10 s for a command to succeed.
eventually() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

has_size() {
    [ "$(xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: //p')" = "$2" ]
}

# Holds a key down until the settings file has a line, then lets it go: the
# game reads keys once a frame, so a press has to last until it is seen.
hold_key_until() {
    local window=$1 key=$2 line=$3 file=$4
    xdotool windowfocus --sync "$window" keydown "$key"
    eventually grep -qx "$line.*" "$file"
    local found=$?
    xdotool keyup "$key"
    return $found
}

close_game() {
    local closer=$1 window=$2 pid=$3 log=$4 rc
    "$closer" "$window" || fail "could not send the close request"
    eventually eval "! kill -0 $pid 2>/dev/null" || { kill "$pid"; fail "the game did not end after the close request"; }
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "exit code $rc after closing the window, expected 0; its stderr: $(cat "$log")"
}

# Under a virtual X display, on a screen that holds a window twice the game's size. A
# game still running when the test fails is stopped with it.
inside_display_settings_keys() {
    local closer=$1 window log settings file
    pid=
    trap '[ -z "$pid" ] || kill -9 "$pid" 2>/dev/null' EXIT
    log=$(mktemp)
    settings=$(mktemp -d)
    file=$settings/galvein/settings.toml
    export XDG_CONFIG_HOME=$settings XDG_DATA_HOME=$settings
    mkdir -p "$settings/galvein"
    printf '[sound]\nmusic = 50\n' >"$file"
    cd "$(dirname "$game")" || fail "cannot enter the game's folder"

    "$game" 2>"$log" &
    pid=$!
    window=$(game_window "$pid") || fail "no window of the game appeared; its stderr: $(cat "$log")"
    eventually has_size "$window" 640x480 || fail "the window did not start at 640x480"
    hold_key_until "$window" F10 "scale = 2" "$file" || fail "F10 did not write scale = 2 to the settings file"
    eventually has_size "$window" 1280x960 || fail "F10 did not make the window 1280x960"
    hold_key_until "$window" F6 "music = 60" "$file" || fail "F6 did not write music = 60 to the settings file"
    close_game "$closer" "$window" "$pid" "$log"
    pid=

    "$game" 2>"$log" &
    pid=$!
    window=$(game_window "$pid") || fail "no window of the game appeared the second time; its stderr: $(cat "$log")"
    eventually has_size "$window" 1280x960 || fail "the next start did not keep the 1280x960 window"
    close_game "$closer" "$window" "$pid" "$log"
    pid=
    grep -qx "music = 60.*" "$file" || fail "the music volume was not kept: $(cat "$file")"
    ! grep -q "settings" "$log" || fail "the game found fault with the file it wrote: $(cat "$log")"
    rm -rf "$log" "$settings"
    echo "smoke: F10 and F6 changed the window and the music, and the next start kept both"
}

# galvein --replay FILE (its arguments): exit code 1 and one line on stderr
# that says `says`.
refused() {
    local says=$1 errors rc lines
    shift
    errors=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" --replay "$@" 2>"$errors" >/dev/null
    rc=$?
    [ "$rc" -eq 1 ] || fail "galvein --replay $*: exit code $rc, expected 1; it said: $(cat "$errors")"
    lines=$(wc -l <"$errors")
    [ "$lines" -eq 1 ] || fail "galvein --replay $*: expected one line on stderr, got $lines: $(cat "$errors")"
    grep -q "$says" "$errors" || fail "galvein --replay $*: expected '$says', got: $(cat "$errors")"
    echo "smoke: galvein --replay $*: exit code 1, said: $(cat "$errors")"
    rm -f "$errors"
}

case "$mode" in
    replay-refused)
        home=$(mktemp -d)
        trap 'rm -rf "$home"' EXIT
        export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
        refused "no replay to play" last --mute
        printf 'a text file, not a replay\n' >"$home/text.replay"
        refused "cannot play $home/text.replay" "$home/text.replay" --scale 2
        : >"$home/empty.replay"
        refused "cannot play" "$home/empty.replay"
        ;;
    settings-keys)
        closer=${3:-}
        [ -x "$closer" ] || fail "no close helper: '$closer'"
        exec "$(dirname "$0")/../with_xvfb.sh" 1600x1200x24 "$0" inside-display-settings-keys "$game" "$closer"
        ;;
    inside-display-settings-keys)
        inside_display_settings_keys "${3:-}"
        ;;
    window)
        closer=${3:-}
        [ -x "$closer" ] || fail "no close helper: '$closer'"
        exec "$(dirname "$0")/../with_xvfb.sh" 640x480x24 "$0" inside-display "$game" "$closer"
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
        fail "usage: smoke.sh window GAME CLOSER | settings-keys GAME CLOSER | no-display GAME | replay-refused GAME"
        ;;
esac
