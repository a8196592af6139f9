#!/usr/bin/env bash
# Installs the build twice, as a package would (prefix /usr, DESTDIR a scratch root) and as
# `make install PREFIX=...` would, and checks where everything went.
#   install_tree.sh BUILD WORK VERSION APP_ID "SIZES"
set -euo pipefail
build=$1 work=$2 version=$3 app=$4 sizes=$5
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
r="$work/root"
for f in usr/bin/kite usr/bin/kite-server usr/bin/kite-social usr/share/kite/icon.png \
         "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml" \
         usr/share/man/man6/kite.6 usr/share/man/man8/kite-server.8 \
         usr/lib/systemd/system/kite-server.service etc/kite/kite-server.conf \
         etc/default/kite-server; do
  [ -s "$r/$f" ] || fail "$f was not installed"
done

# Every icon is a PNG of its size (the width and height of the IHDR chunk).
for s in $sizes; do
  png="$r/usr/share/icons/hicolor/${s}x${s}/apps/$app.png"
  [ -s "$png" ] || fail "no ${s}x${s} icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "the ${s}x${s} icon is ${w}x${h}"
done

# The unit runs the installed program with the installed configuration, as nobody in particular.
unit="$r/usr/lib/systemd/system/kite-server.service"
grep -qx 'ExecStart=/usr/bin/kite-server --config /etc/kite/kite-server.conf $KITE_SERVER_ARGS' "$unit" ||
  fail "the unit's ExecStart: $(grep ExecStart "$unit")"
grep -qx 'EnvironmentFile=-/etc/default/kite-server' "$unit" || fail "the unit's EnvironmentFile"
grep -qx 'DynamicUser=yes' "$unit" || fail "the unit does not run as a user of its own"

# The man pages format without a warning (when groff is there to format them).
if command -v groff >/dev/null; then
  for page in man6/kite.6 man8/kite-server.8; do
    warnings=$(groff -ww -man -Tutf8 "$r/usr/share/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    grep -q "@KITE_VERSION@" "$r/usr/share/man/$page" && fail "$page: the version was not filled in"
  done
fi

# The installed programs run and say what they are.
[ "$("$r/usr/bin/kite" --version | cut -d' ' -f1-2)" = "kite $version" ] || fail "kite --version"
[ "$("$r/usr/bin/kite-server" --version)" = "kite-server $version" ] || fail "kite-server --version"
"$r/usr/bin/kite" --help | grep -q "kite.log" || fail "kite --help does not say where the log is"

# Any other prefix keeps everything under it, the configuration too.
cmake --install "$build" --prefix "$work/opt" >/dev/null
[ -s "$work/opt/etc/kite/kite-server.conf" ] || fail "PREFIX/etc/kite/kite-server.conf"
grep -q "ExecStart=$work/opt/bin/kite-server --config $work/opt/etc/kite/kite-server.conf" \
  "$work/opt/lib/systemd/system/kite-server.service" || fail "the unit under another prefix"
[ -x "$work/opt/bin/kite" ] || fail "PREFIX/bin/kite"
echo "installed tree: every file in its place"
