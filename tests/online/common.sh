# What the online end-to-end scripts share: a work folder removed at the end,
# every process started killed (a stopped one continued first), games started
# with their own settings and replay folders, bounded waits, and the logs
# shown on a failure. Sourced after the script sets `game` and `test_name`.

work=$(mktemp -d)
pids=()
names=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill -9 "$pid" 2>/dev/null
    done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8

fail() {
    echo "$test_name: $*" >&2
    exit 1
}

# Starts a process whose output goes to $work/NAME.out and $work/NAME.err,
# its process id to NAME_pid.
start_process() {
    local name=$1
    shift
    "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    names+=("$name")
    eval "${name}_pid=$!"
}

# Starts one game with its own settings and replay folders.
start_game() {
    local name=$1
    shift
    mkdir -p "$work/$name/config" "$work/$name/data"
    start_process "$name" env XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
        "$game" --mute "$@"
}

# Waits until FILE holds TEXT, at most SECONDS.
wait_for_line() {
    local file=$1 text=$2 seconds=$3 i
    for ((i = 0; i < seconds * 10; i++)); do
        grep -q -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Waits for a process to end, at most SECONDS; its exit code in $status.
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

# The newest replay NAME's game kept.
replay_of() {
    ls "$work/$1"/data/galvein/replays/*.replay 2>/dev/null | tail -n 1
}

show_logs() {
    local each
    for each in "${names[@]}"; do
        echo "--- $each stdout" >&2
        cat "$work/$each.out" >&2
        echo "--- $each stderr" >&2
        grep -v "cannot load\|not loaded either" "$work/$each.err" >&2
    done
}
