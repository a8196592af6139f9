#!/usr/bin/env bash
# The names we invent read the same everywhere: clang-tidy's identifier-naming check
# (scripts/naming.clang-tidy) over the engine, the wire format, the servers, the scene
# builders, the app and the tools. The game's own classes (state/, flight/, play/, online/,
# home/, social/, ads/, presentation/) keep the names the game gives them and are not checked.
# Usage: check-naming.sh BUILD_DIR   (a build with compile_commands.json)
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
TIDY=${CLANG_TIDY:-$(command -v clang-tidy || command -v clang-tidy-14 || true)}
if [ -z "$TIDY" ]; then
  echo "check-naming: clang-tidy is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$BUILD/compile_commands.json" ]; then
  echo "check-naming: $BUILD/compile_commands.json is missing (configure with cmake first)" >&2
  exit 1
fi
SCOPE='src/platform|src/scenes|src/app|protocol|server|social_server|bench'
# Headers are reached through the build's include roots (one per folder library).
ROOTS='platform|scenes|app|protocol|server|social_server'
mapfile -t sources < <(git ls-files '*.cpp' | grep -E "^($SCOPE)/" | grep -v -E '^(social_)?server/fuzz/')
jobs=$(nproc 2>/dev/null || echo 2)
out=$(printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -n 4 "$TIDY" -p "$BUILD" --config-file=scripts/naming.clang-tidy \
    --header-filter="/($SCOPE)/|/include-roots/kite_($ROOTS)[a-z_]*/" --quiet 2>/dev/null | grep 'warning:' | sort -u)
if [ -n "$out" ]; then
  echo "check-naming: names outside the house style (PascalCase types, snake_case functions,"
  echo "variables and members, private members ending in _, kPascalCase constants):"
  echo "$out" | sed "s|$PWD/||; s/^/  /"
  exit 1
fi
echo "check-naming: ${#sources[@]} files, every name in the house style"
