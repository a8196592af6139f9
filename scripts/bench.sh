#!/usr/bin/env bash
# Runs the benchmarks: the simulated play frame, and the real renderer in a window
# under Xvfb (a virtual X server, so it also works on machines without a display).
set -euo pipefail
BUILD=${1:-build}
"$BUILD/bench/play_frame_bench"
if [ -n "${DISPLAY:-}" ]; then
  "$BUILD/bench/render_fps_bench"
else
  xvfb-run -a -s "-screen 0 1280x720x24" "$BUILD/bench/render_fps_bench"
fi
