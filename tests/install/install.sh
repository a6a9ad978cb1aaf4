#!/usr/bin/env bash
# The installation: `cmake --install` of the build into a scratch prefix puts
# every file where it belongs, and the installed game, started from an
# unrelated folder under a virtual X display, finds its pictures there: its
# window shows the opening logo, then closes on request with exit code 0.
#   install.sh BUILD_DIR SHOWS CLOSER
#     SHOWS   the helper that waits for a window to show a picture
#     CLOSER  the helper that asks a window to close
set -u

fail() {
    echo "install: $*" >&2
    exit 1
}

# Runs under a virtual X display, on a screen large enough for a window twice the
# game's size.
inside_display() {
    local prefix=$1 shows=$2 closer=$3 pid window geometry rc
    local folder settings log
    folder=$(mktemp -d)
    settings=$(mktemp -d)
    log=$(mktemp)
    cd "$folder" || fail "cannot enter $folder"
    XDG_CONFIG_HOME=$settings "$prefix/bin/galvein" --scale 2 2>"$log" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null
        fail "no window of the installed game appeared within 30 s; its stderr: $(cat "$log")"
    fi
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
    [ "$geometry" = "1280x960" ] || fail "window is $geometry with --scale 2, expected 1280x960"
    if ! "$shows" "$window" "$prefix/share/galvein/画像/オープニング/ロゴ.png" 30; then
        kill "$pid" 2>/dev/null
        fail "the installed game did not show its logo; its stderr: $(cat "$log")"
    fi
    "$closer" "$window" || fail "could not send the close request"
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "the game did not end within 20 s of the close request"
    fi
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "exit code $rc after closing the window; its stderr: $(cat "$log")"
    [ -z "$(ls -A "$settings")" ] || fail "a settings file was written though nothing changed"
    [ -z "$(ls -A "$folder")" ] || fail "the game wrote into its working folder"
    rm -rf "$folder" "$settings" "$log"
    echo "install: the installed game showed its logo in a 1280x960 window and closed with 0"
}

# The PNG's width and height, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

case "${1:-}" in
    inside-display)
        inside_display "$2" "$3" "$4"
        ;;
    *)
        build=${1:-}
        shows=${2:-}
        closer=${3:-}
        [ -d "$build" ] || fail "usage: install.sh BUILD_DIR SHOWS CLOSER"
        [ -x "$shows" ] && [ -x "$closer" ] || fail "missing helper programs"
        prefix=$(mktemp -d)
        trap 'rm -rf "$prefix"' EXIT
        cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
        export LC_ALL=C.UTF-8
        [ -x "$prefix/bin/galvein" ] || fail "no bin/galvein"
        # Every picture and sound the build made, and nothing else.
        for folder in 画像 音楽; do
            built=$(cd "$build/$folder" && find . -type f | sort)
            installed=$(cd "$prefix/share/galvein/$folder" && find . -type f | sort)
            [ -n "$built" ] || fail "the build has no $folder"
            [ "$installed" = "$built" ] || fail "share/galvein/$folder does not hold the build's files: $(diff <(echo "$built") <(echo "$installed") | head -5)"
        done
        desktop="$prefix/share/applications/galvein.desktop"
        grep -qx 'Exec=galvein' "$desktop" || fail "no desktop entry starting galvein"
        grep -qx 'Icon=galvein' "$desktop" || fail "the desktop entry names no icon"
        for size in 16 32 48 64 128 256; do
            icon="$prefix/share/icons/hicolor/${size}x${size}/apps/galvein.png"
            [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "no ${size}x${size} icon at $icon"
        done
        "$(dirname "$0")/../with_xvfb.sh" 1600x1200x24 "$0" inside-display "$prefix" "$shows" "$closer"
        ;;
esac
