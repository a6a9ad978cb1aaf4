#!/bin/sh
# Every #include of the game's own headers points to its own layer or a lower
# one. From the bottom:
#   0 the kit; the network layer (net/), which includes only itself
#   1 the game's shared state and colours: the scene machine's record and the
#     colours (shell.h), the bout's records (battle_state, action_timing)
#   2 input and assets, and the shell's other helpers (sounds, screen boxes)
#   3 battle: set-up, movement and panels, blocks, rendering, its vocabulary
#   4 actions
#   5 combat
#   6 screens, and the battle scene (battle/flow), which runs a bout's frame
#     through the battle, the actions and combat
#   7 the scene machine and the entry point; the replays, which the frame
#     loop records and plays; the whole-game checks, which read every screen
# Usage: includes_point_down.sh <src folder>
src=${1:?usage: includes_point_down.sh <src folder>}

layer_of() {
    case "$1" in
        kit/* | net/*) echo 0 ;;
        services/game_words.* | screens/scene_machine.h | bout/battle_state.* | bout/action_timing.h) echo 1 ;;
        bout/flow.*) echo 6 ;;
        bout/actions/* | bout/moves/*) echo 4 ;;
        bout/combat/*) echo 5 ;;
        bout/* | bout_view/*) echo 3 ;;
        screens/*) echo 6 ;;
        app/* | checks/*) echo 7 ;;
        services/*) echo 2 ;;
        *) echo unknown ;;
    esac
}

cd "$src" || exit 2
status=0
files=$(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
for file in $files; do
    from=$(layer_of "$file")
    if [ "$from" = unknown ]; then
        echo "$file: in no layer; add it to $0"
        status=1
        continue
    fi
    for header in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
        to=$(layer_of "$header")
        if [ "$to" = unknown ]; then
            echo "$file includes $header, which is in no layer"
            status=1
        elif [ "$to" -gt "$from" ]; then
            echo "$file (layer $from) includes $header (layer $to)"
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "every include points down"
exit "$status"
