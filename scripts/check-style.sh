#!/usr/bin/env bash
# The code reads the same everywhere: every C++ file git tracks is formatted by
# .clang-format, and the engine, the server and the tools name their files in
# snake_case (the game's files carry the game's own names). Prints each file that
# breaks a rule; exits 1 if any does.
set -uo pipefail
cd "$(dirname "$0")/.."

FORMAT=${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14 || true)}
if [ -z "$FORMAT" ]; then
  echo "check-style: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ ${#sources[@]} -eq 0 ]; then
  echo "check-style: no tracked sources found (not a git checkout?)" >&2
  exit 1
fi

unformatted=$("$FORMAT" --dry-run "${sources[@]}" 2>&1 | grep -o '^[^:]*: warning' | cut -d: -f1 | sort -u)
if [ -n "$unformatted" ]; then
  echo "check-style: not formatted (run: clang-format -i FILE):"
  echo "$unformatted" | sed 's/^/  /'
  status=1
fi

for f in "${sources[@]}"; do
  base=$(basename "$f")
  case "$f" in
    src/platform/*|server/*|bench/*)
      if ! [[ "$base" =~ ^[a-z0-9_]+\.(h|cpp)$ ]]; then
        echo "check-style: $f: engine, server and tool files are named in snake_case"
        status=1
      fi
      ;;
  esac
done

[ $status -eq 0 ] && echo "check-style: ${#sources[@]} files formatted and named by the rules"
exit $status
