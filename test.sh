#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# normal build, and in a build with AddressSanitizer and UBSan. Two tests run
# at a time; any test still running after its timeout fails.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2 --timeout 300
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON \
  -DGAME_BUILD_ASSETS=OFF -DGAME_BUILD_BENCH=OFF > /dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2 --timeout 600
