#!/usr/bin/env bash
# Runs one end-to-end case: the program against the simulated host of the
# case's scenario, driven by its script, in a fresh folder.
#   run_case.sh TOLVIK CASE_DIR DEFAULT_TEST_INI
# A case folder holds script.txt and expected.txt (the transcript), optionally
# scenario.scn (else the built-in scenario), test.ini (else the shipped one),
# args.txt (further arguments of the program, one a line), web-service-only
# (a mark: the case runs through the web-service backend only, see
# tests/xmlselect/CMakeLists.txt) and expected-error.txt: then the run must
# stop with exit code 1 and a message on stderr containing that text (its
# transcript so far is still compared when expected.txt is there).
set -uo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 TOLVIK CASE_DIR DEFAULT_TEST_INI" >&2
  exit 2
fi
tolvik=$1
case_dir=$2
default_ini=$3

if [[ ! -x "$tolvik" ]]; then
  echo "FAIL: the program $tolvik is not built (cmake --build build, or scripts/test.sh)" >&2
  exit 1
fi
if [[ ! -f "$case_dir/script.txt" ]]; then
  echo "FAIL: $case_dir has no script.txt" >&2
  exit 1
fi
if [[ ! -f "$case_dir/expected.txt" && ! -f "$case_dir/expected-error.txt" ]]; then
  echo "FAIL: $case_dir has neither expected.txt nor expected-error.txt" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvik-e2e.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

if [[ -f "$case_dir/test.ini" ]]; then
  cp "$case_dir/test.ini" "$work/test.ini"
else
  cp "$default_ini" "$work/test.ini"
fi

args=(--folder "$work" --script "$case_dir/script.txt" --transcript "$work/out.txt")
if [[ -f "$case_dir/scenario.scn" ]]; then
  args+=(--scenario "$case_dir/scenario.scn")
fi
if [[ -f "$case_dir/args.txt" ]]; then
  while IFS= read -r arg || [[ -n "$arg" ]]; do
    [[ -n "$arg" ]] && args+=("$arg")
  done <"$case_dir/args.txt"
fi

QT_QPA_PLATFORM=offscreen "$tolvik" "${args[@]}" >"$work/stdout.txt" 2>"$work/stderr.txt"
status=$?

failed=0
if [[ -f "$case_dir/expected-error.txt" ]]; then
  wanted=$(<"$case_dir/expected-error.txt")
  if [[ $status -ne 1 ]]; then
    echo "FAIL: exit code $status, expected 1" >&2
    failed=1
  fi
  if ! grep -qF -- "$wanted" "$work/stderr.txt"; then
    echo "FAIL: stderr does not contain: $wanted" >&2
    failed=1
  fi
elif [[ $status -ne 0 ]]; then
  echo "FAIL: exit code $status, expected 0" >&2
  failed=1
fi

if [[ -f "$case_dir/expected.txt" ]]; then
  if [[ ! -f "$work/out.txt" ]]; then
    echo "FAIL: no transcript was written" >&2
    failed=1
  elif ! diff -u "$case_dir/expected.txt" "$work/out.txt" >"$work/diff.txt"; then
    echo "FAIL: the transcript differs from expected.txt (--- expected, +++ actual):" >&2
    cat "$work/diff.txt" >&2
    failed=1
  fi
fi

if [[ $failed -ne 0 ]]; then
  echo "--- stderr of the run ---" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi
echo "PASS: $(basename "$case_dir")"
