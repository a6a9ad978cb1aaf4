#!/usr/bin/env bash
# A bounded run of one fuzz target. New inputs go to a scratch corpus in the
# build folder; an input that makes the target fail is kept in the source
# tree's regressions/<target>/ (where the normal builds replay it from then
# on) and fails the run.
#   run_fuzzer.sh FUZZER SECONDS WORK_FOLDER REGRESSIONS_FOLDER SEED_FOLDER...
set -u
fuzzer=$1 seconds=$2 work=$3 regressions=$4
shift 4
artifacts=$work/artifacts
mkdir -p "$work/corpus" "$artifacts" "$regressions"
rm -f "$artifacts"/*
seeds=()
for folder in "$@"; do
    [ -d "$folder" ] && seeds+=("$folder")
done
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work/corpus" "${seeds[@]}" "$regressions"
status=$?
found=0
for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    cp "$input" "$regressions/"
    echo "run_fuzzer: $(basename "$input") kept as $regressions/$(basename "$input"): add it to the repository" >&2
    found=1
done
[ "$status" -eq 0 ] && [ "$found" -eq 0 ]
