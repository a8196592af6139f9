#!/usr/bin/env bash
# Validates the installed desktop entry or metainfo with the desktop's own tools.
#   validate.sh desktop_entry|metainfo ROOT APP_ID
set -uo pipefail
what=$1 root=$2 app=$3
case "$what" in
  desktop_entry)
    tool=desktop-file-validate file="$root/usr/share/applications/$app.desktop"
    run=(desktop-file-validate "$file") ;;
  metainfo)
    tool=appstreamcli file="$root/usr/share/metainfo/$app.metainfo.xml"
    run=(appstreamcli validate --no-net "$file") ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "SKIPPED: $tool is not installed (Debian: desktop-file-utils, appstream)"
  exit 77
fi
out=$("${run[@]}" 2>&1)
rc=$?
echo "$out"
# desktop-file-validate says nothing when all is well; hints count as faults too.
[ $rc -eq 0 ] || { echo "FAIL: $tool rejects $file" >&2; exit 1; }
if [ "$what" = desktop_entry ] && [ -n "$out" ]; then
  echo "FAIL: $tool has remarks on $file" >&2
  exit 1
fi
echo "$tool: $file is valid"
