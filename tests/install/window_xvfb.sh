#!/usr/bin/env bash
# The window on a virtual X server: the window tests of sdl_tests (F11 fullscreen and back,
# a resize the layout follows, a reopened window at its remembered size and place), then the
# game itself twice: a first run at a size given on the command line, and a second that
# reopens at that size, fullscreen when the first was left fullscreen.
#   window_xvfb.sh SDL_TESTS KITE WORK
set -uo pipefail
sdl_tests=$1 kite=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null; then
  echo "SKIPPED: xvfb-run is not installed (Debian: xvfb, xauth)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
x() { xvfb-run -a -s "-screen 0 1600x900x24" "$@"; }

KITE_TEST_XVFB=1 x "$sdl_tests" --gtest_filter='WindowOnX.*' || fail "the window tests"

p="$work/profile"
export SDL_AUDIODRIVER=dummy
x "$kite" --profile "$p" --window 900x500 --frames 30 >"$work/run1.log" 2>&1 || { cat "$work/run1.log"; fail "first run"; }
grep -qx "width = 900" "$p/window.conf" && grep -qx "height = 500" "$p/window.conf" ||
  { cat "$p/window.conf"; fail "the first run did not remember its size"; }
x "$kite" --profile "$p" --frames 30 >"$work/run2.log" 2>&1 || { cat "$work/run2.log"; fail "second run"; }
grep -q "kite: window 900x500, drawn by" "$p/kite.log" || { cat "$p/kite.log"; fail "the second run did not reopen at 900x500"; }
# Left fullscreen (as F11 leaves it): the next run opens fullscreen, and leaving fullscreen
# would return to the windowed size, which is kept.
sed -i 's/^fullscreen = off/fullscreen = on/' "$p/window.conf"
x "$kite" --profile "$p" --frames 30 >"$work/run3.log" 2>&1 || { cat "$work/run3.log"; fail "third run"; }
grep -q "kite: window 900x500, fullscreen" "$p/kite.log" || { cat "$p/kite.log"; fail "the third run was not fullscreen"; }
grep -q "kite: window left at 900x500, fullscreen" "$p/kite.log" || fail "the windowed size was lost in fullscreen"
grep -qx "fullscreen = on" "$p/window.conf" || fail "fullscreen was not remembered"
echo "window: fullscreen, resize and restart at the remembered size all held"
