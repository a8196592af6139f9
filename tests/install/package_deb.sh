#!/usr/bin/env bash
# Builds the Debian packages from the build tree, unpacks the game's into a scratch root and
# plays the home screen script with the program from there; unpacks the room service's and
# starts it with its packaged configuration.
#   package_deb.sh BUILD SOURCE WORK VERSION
set -euo pipefail
build=$1 src=$2 work=$3 version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (Debian: dpkg-dev)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
game="$work/packages/kite-fight_${version}_$(dpkg --print-architecture).deb"
server="$work/packages/kite-server_${version}_$(dpkg --print-architecture).deb"
[ -f "$game" ] && [ -f "$server" ] || { ls "$work/packages"; fail "the two packages"; }

# What dpkg learns from the game's package: the libraries found by dpkg-shlibdeps and the
# fonts it reads at run time.
depends=$(dpkg-deb -f "$game" Depends)
for d in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
  [[ "$depends" == *"$d"* ]] || fail "the game does not depend on $d: $depends"
done

# The game from a scratch root, nothing of the build tree in reach.
root="$work/root"
dpkg -x "$game" "$root"
[ -x "$root/usr/bin/kite" ] || fail "no usr/bin/kite in the package"
[ -s "$root/usr/share/kite/icon.png" ] || fail "no usr/share/kite/icon.png in the package"
cd "$work"
"$root/usr/bin/kite" --headless --seed 1 --profile "$work/profile" \
  --script "$src/tests/scripts/home_alive.script" || fail "the packaged game did not reach the home screen"
[ -s "$work/screens/home_alive_1.png" ] || fail "no picture of the home screen"
grep -q "kite $version" "$work/profile/kite.log" || fail "the packaged game wrote no log"

# The room service: configuration files dpkg keeps the operator's edits of, its unit, and
# the program started with the packaged configuration (on a free loopback port).
sroot="$work/server-root"
dpkg -x "$server" "$sroot"
dpkg-deb -e "$server" "$work/server-control"
grep -qx /etc/kite/kite-server.conf "$work/server-control/conffiles" || fail "conffiles"
for s in postinst prerm postrm; do [ -x "$work/server-control/$s" ] || fail "no $s"; done
unit="$sroot/usr/lib/systemd/system/kite-server.service"
[ -s "$unit" ] || fail "no unit in the package"
if command -v systemd-analyze >/dev/null; then
  # The unit checked as systemd reads it, pointed at the unpacked program.
  sed "s|/usr/bin/kite-server|$sroot/usr/bin/kite-server|" "$unit" >"$work/kite-server.service"
  out=$(systemd-analyze verify --man=no "$work/kite-server.service" 2>&1) || { echo "$out"; fail "systemd-analyze verify"; }
  [ -z "$out" ] || { echo "$out"; fail "systemd-analyze has remarks on the unit"; }
else
  echo "note: systemd-analyze is not installed; the unit's syntax is not checked"
fi
"$sroot/usr/bin/kite-server" --config "$sroot/etc/kite/kite-server.conf" --bind 127.0.0.1 --port 0 \
  >"$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q "listening on" "$work/server.log" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
grep -q "listening on 127.0.0.1" "$work/server.log" || { kill $pid 2>/dev/null; cat "$work/server.log"; fail "the packaged server did not listen"; }
kill -TERM $pid
wait $pid || fail "the packaged server did not stop cleanly"
echo "packages: $(basename "$game") and $(basename "$server") install and run"
