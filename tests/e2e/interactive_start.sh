#!/usr/bin/env bash
# An interactive session against the simulated host that closes itself after
# its first paint: it must start, show the window, shut down and leave a
# complete log behind (the shut-down's last line included).
#   interactive_start.sh TOLVIK TEST_INI
set -euo pipefail
tolvik=$1 ini=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ini" "$work/test.ini"
TOLVIK_EXIT_AFTER_FIRST_PAINT=1 "$tolvik" --folder "$work" >"$work/out.txt" 2>&1 || {
  echo "tolvik exited with $?:"; cat "$work/out.txt"; exit 1
}
[[ -f "$work/logs.txt" ]] || { echo "no logs.txt written"; exit 1; }
last=$(tail -n 1 "$work/logs.txt")
[[ "$last" == *"Close log file at"* ]] || { echo "the log does not end with its closing line: $last"; exit 1; }
grep -q "^OP/W\*" "$work/logs.txt" || { echo "the log holds no host entry"; exit 1; }
echo "started, painted and closed; the log is complete"
