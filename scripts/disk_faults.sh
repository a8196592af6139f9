#!/usr/bin/env bash
# Plays the game on failing disks for real (needs root: it mounts file systems):
#   1. a 3 MB tmpfs filled to the last block at start: the save is kept and read, the
#      notice shows on the home and play screens; space is freed mid-run and what was
#      played is saved;
#   2. the same save in a read-only bind mount: read, and the notice says so;
#   3. /dev/zero and a FIFO as --ad-settings and --tournament-records: refused at once.
# Screenshots go to build/screens/disk/. Exits non-zero at the first thing that fails.
set -euo pipefail
BUILD=$(realpath "${1:-build}")
HERE=$(cd "$(dirname "$0")/disk_faults" && pwd)
KITE="$BUILD/kite"
OUT="$BUILD/screens/disk"
WORK=$(mktemp -d)
mkdir -p "$OUT"
cleanup() {
  umount "$WORK/ro" 2>/dev/null || true
  umount "$WORK/disk" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen
cd "$OUT"

mkdir -p "$WORK/disk" "$WORK/ro"
mount -t tmpfs -o size=3m tmpfs "$WORK/disk"
mkdir "$WORK/disk/profile"
"$KITE" --headless --profile "$WORK/disk/profile" --script "$HERE/make_save.script"
dd if=/dev/zero of="$WORK/disk/fill" bs=4k 2>/dev/null || true
rm -f disk_full_before_free.png
"$KITE" --headless --profile "$WORK/disk/profile" --script "$HERE/full_start.script" &
game=$!
for _ in $(seq 1 600); do
  [ -f disk_full_before_free.png ] && break
  sleep 0.05
done
rm -f "$WORK/disk/fill"
wait "$game"
"$KITE" --headless --profile "$WORK/disk/profile" --script "$HERE/check_freed.script"
if ls "$WORK/disk/profile" | grep -q unreadable; then
  echo "disk_faults: a save was moved aside" >&2
  exit 1
fi

cp -a "$WORK/disk/profile" "$WORK/saved"
mount --bind "$WORK/saved" "$WORK/ro"
mount -o remount,bind,ro "$WORK/ro"
"$KITE" --headless --profile "$WORK/ro" --script "$HERE/read_only.script"

mkfifo "$WORK/settings.fifo"
for f in /dev/zero "$WORK/settings.fifo"; do
  for opt in --ad-settings --tournament-records; do
    out=$(timeout 10 "$KITE" --headless "$opt" "$f" --script "$HERE/make_save.script" 2>&1 || true)
    if ! grep -q "it is not a regular file" <<<"$out"; then
      echo "disk_faults: $opt $f was not refused: $out" >&2
      exit 1
    fi
  done
done
echo "disk_faults: every case held; screenshots in $OUT"
