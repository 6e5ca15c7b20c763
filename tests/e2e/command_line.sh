#!/usr/bin/env bash
# What the program says about its command line before any window: --help and
# --version answer on standard output and exit 0; a --folder that is not an
# existing folder stops the run with a message naming it, and leaves no log.
#   command_line.sh TOLVIK
set -uo pipefail
tolvik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

out=$("$tolvik" --help 2>"$work/err"); rc=$?
[[ $rc -eq 0 ]] || fail "--help exits $rc"
[[ "$out" == usage:* && "$out" == *"--folder DIR"* ]] || fail "--help prints: $out"
[[ ! -s "$work/err" ]] || fail "--help writes to standard error: $(<"$work/err")"

out=$("$tolvik" --version); rc=$?
[[ $rc -eq 0 ]] || fail "--version exits $rc"
[[ "$out" =~ ^tolvik\ [0-9]+\.[0-9]+ ]] || fail "--version prints: $out"

out=$("$tolvik" --bogus 2>&1); rc=$?
[[ $rc -eq 2 && "$out" == *"unknown argument --bogus"* ]] || fail "an unknown argument gives $rc: $out"

# --booking: a record locator of six letters and digits, with the web service only.
for locator in "ZX7Q4" "ZX7Q4K+ER" "ZX7Q4KL" "ZX-Q4K"; do
  out=$("$tolvik" --host xmlselect --booking "$locator" 2>&1); rc=$?
  [[ $rc -eq 2 && "$out" == *"--booking takes a record locator of six letters and digits, not \"$locator\""* ]] ||
    fail "--booking $locator gives $rc: $out"
done
out=$("$tolvik" --booking ZX7Q4K 2>&1); rc=$?
[[ $rc -eq 2 && "$out" == *"--booking goes with --host xmlselect"* ]] || fail "--booking without xmlselect gives $rc: $out"

touch "$work/a-file"
for folder in "$work/no-such-folder" "$work/a-file"; do
  out=$(QT_QPA_PLATFORM=offscreen "$tolvik" --folder "$folder" 2>&1); rc=$?
  [[ $rc -eq 2 ]] || fail "--folder $folder exits $rc"
  [[ "$out" == *"--folder $folder "* ]] || fail "the message does not name --folder $folder: $out"
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tolvik" --folder "$work/no-such-folder" 2>&1); rc=$?
[[ $rc -eq 2 && "$out" == "tolvik: --folder $work/no-such-folder does not exist" ]] ||
  fail "without a display, the folder is not named first: $out"
[[ ! -e "$work/no-such-folder" ]] || fail "the missing folder was made"
[[ $failed -eq 0 ]] && echo "PASS"
exit $failed
