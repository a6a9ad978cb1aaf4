#!/usr/bin/env bash
# The generator's command line: --help prints the usage and writes nothing;
# a mistake prints the usage and exits with 2, writing nothing either.
set -uo pipefail
assetgen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

expect() {  # expect CODE ARGS...: the exit code and the usage, and no file written
  local code=$1
  shift
  local out
  out=$("$assetgen" "$@" 2>&1)
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "assetgen $*: exit $got, expected $code"
    failed=1
  fi
  if ! grep -q "^usage: assetgen OUTDIR" <<<"$out"; then
    echo "assetgen $*: no usage printed"
    failed=1
  fi
  if [ -n "$(ls -A)" ]; then
    echo "assetgen $*: wrote $(ls -A)"
    failed=1
    rm -rf ./* ./.[!.]*
  fi
}

expect 0 --help
expect 0 out --help
expect 2
expect 2 out --bogus
expect 2 out --only
expect 2 out --only 画像/どこにもない/
expect 2 out other
[ "$failed" -eq 0 ] && echo "command line ok"
exit "$failed"
