#!/usr/bin/env bash
# The generator writes the same bytes on every run: render a few folders
# again and compare them with the build's copy.
set -euo pipefail
assetgen=$1
built=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for prefix in 画像/戦闘画面 画像/タイトル画面 画像/キャラ/爆斬 音楽/SE; do
  "$assetgen" "$out" --only "$prefix"
done
for dir in 画像/戦闘画面 画像/タイトル画面 音楽/SE; do
  diff -r "$built/$dir" "$out/$dir"
done
cmp "$built/画像/キャラ/爆斬1_1.png" "$out/画像/キャラ/爆斬1_1.png"
echo "same bytes"
