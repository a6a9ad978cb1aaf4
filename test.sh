#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# normal build, and in a build with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build
ctest --test-dir build --output-on-failure
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON \
  -DGAME_BUILD_ASSETS=OFF -DGAME_BUILD_BENCH=OFF > /dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure
