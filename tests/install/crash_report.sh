#!/usr/bin/env bash
# A game killed by a crash signal leaves kite-crash.txt beside its log: the signal, the build
# id the program reports, and the log's last lines.
#   crash_report.sh KITE WORK
set -euo pipefail
kite=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
"$kite" --headless --profile "$work/profile" --frames 10000000 >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q "starts" "$work/profile/kite.log" 2>/dev/null && break
  sleep 0.1
done
kill -SEGV $pid
rc=0
wait $pid || rc=$?
# A sanitizer build hands the signal on to the sanitizer, which reports and exits 1.
if ! { [ $rc -eq $((128 + 11)) ] || { [ $rc -eq 1 ] && grep -q Sanitizer "$work/out.log"; }; }; then
  fail "the game exited $rc, not by SIGSEGV"
fi
report="$work/profile/kite-crash.txt"
[ -s "$report" ] || { cat "$work/out.log"; fail "no crash report"; }
cat "$report"
id=$("$kite" --version | sed -n 's/.*(build \(.*\))/\1/p')
grep -q "^kite crashed: SIGSEGV" "$report" || fail "the report does not name the signal"
grep -qx "build id: $id" "$report" || fail "the report does not carry the build id $id"
grep -q "kite .* starts" "$report" || fail "the report does not quote the log"
grep -q "a report is in $report" "$work/out.log" || fail "the game did not say where the report is"
