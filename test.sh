#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# normal build, and in a build with AddressSanitizer and UBSan; then a
# bounded run of each fuzz target (clang's libFuzzer, under both sanitizers)
# in a third build that holds only them. Two tests run at a time; any test
# still running after its timeout fails.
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
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_FUZZ=ON > /dev/null
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j2
