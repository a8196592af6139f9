#!/usr/bin/env bash
# Builds the social service's fuzz targets with clang in a configuration of their own:
#   build_fuzzers.sh SOURCE_ROOT BUILD_DIR [CLANGXX]
# (server/fuzz/run_fuzzer.sh then runs each for a count of inputs.)
set -euo pipefail
root=$1
build=$2
cxx=${3:-clang++}
cmake -S "$root/social_server/fuzz" -B "$build" -DKITE_ROOT="$root" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$build" -j 3
rm -rf "$build/seeds"
"$build/fuzz_social_seeds" "$build/seeds"
