#!/usr/bin/env bash
# Runs the host link console under Wine against the stand-in (registered in
# WINEPREFIX) with table.txt, and compares what it shows and the logs.txt it
# leaves with expected.txt.
#   run.sh HOST_LINK_CONSOLE.EXE FOLDER_OF_THIS_SCRIPT
set -euo pipefail
exe=$1
here=$2
wine=${TOLVIK_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wine sees the Linux root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export TOLVIK_STANDIN_TABLE
TOLVIK_STANDIN_TABLE=$(windows_path "$here/table.txt")

status=0
"$wine" "$exe" "$(windows_path "$work")" "F-CAX378282246310005/1227" "*FF9" "*FF8" >"$work/shown.txt" || status=$?
{
  tr -d '\r' <"$work/shown.txt"
  echo "exit $status"
  echo "--- logs.txt"
  tr -d '\r' <"$work/logs.txt"
} >"$work/actual.txt"
if ! diff -u "$here/expected.txt" "$work/actual.txt"; then
  echo "host link console: the run differs from expected.txt" >&2
  exit 1
fi
echo "host link console: as expected"
