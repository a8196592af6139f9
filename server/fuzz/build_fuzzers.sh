#!/usr/bin/env bash
# Builds the fuzz targets with clang in a configuration of their own:
#   build_fuzzers.sh SOURCE_ROOT BUILD_DIR [CLANGXX]
set -euo pipefail
root=$1
build=$2
cxx=${3:-clang++}
cmake -S "$root/server/fuzz" -B "$build" -DKITE_ROOT="$root" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
rm -rf "$build/seeds"
"$build/fuzz_seeds" "$build/seeds"
