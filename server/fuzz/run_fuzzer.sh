#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of inputs, from the seed corpus:
#   run_fuzzer.sh BUILD_DIR TARGET RUNS [MAX_LEN]
# Exits non-zero when the target crashes, leaks, trips a sanitizer or a check.
set -euo pipefail
build=$1
target=$2
runs=$3
# Inputs longer than the largest message teach the decoders nothing new.
max_len=${4:-4200}
corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/crashes"
if [ -d "$build/seeds/$target" ]; then
  cp -n "$build/seeds/$target"/* "$corpus"/ 2>/dev/null || true
fi
exec "$build/$target" -runs="$runs" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus"
