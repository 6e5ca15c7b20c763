#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, build-fuzz/) and runs them.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]   one target, e.g. scripts/fuzz.sh stored_quote 600
#   scripts/fuzz.sh all SECONDS [libFuzzer options...]      every target in turn, SECONDS each
#   scripts/fuzz.sh list                                    the target names
#
# Each run starts from the seed corpus in fuzz/corpus/TARGET/ (the regression
# seeds included); inputs found on the way go to build-fuzz/corpus/TARGET/ and
# a crashing input to build-fuzz/artifacts/. The tree's corpus is not changed.
# The last line of each run gives its executions; the exit code is non-zero
# when a target found a crash, a leak or a failed check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

targets=(booking_xml stored_fare_list stored_quote terminal_reply test_ini scenario sim_entry sim_request script receivable
  soap_answer service_call http_answer)

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[[ $# -ge 1 ]] || usage
if [[ "$1" == "list" ]]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
[[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || usage
which_targets=("$1")
if [[ "$1" == "all" ]]; then
  which_targets=("${targets[@]}")
elif [[ ! " ${targets[*]} " == *" $1 "* ]]; then
  echo "fuzz.sh: no target '$1'; the targets are: ${targets[*]}" >&2
  exit 2
fi
seconds=$2
shift 2

scripts/install-deps.sh --with-fuzz
build=build-fuzz
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTOLVIK_FUZZ=ON -DTOLVIK_BUILD_TESTS=OFF -DTOLVIK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 --target fuzz_targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/artifacts"
failed=()
for target in "${which_targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "=== $target: $seconds s"
  log="$build/fuzz-$target.log"
  if "$build/bin/fuzz_$target" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$@" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/$target: /" || true
  else
    failed+=("$target")
    tail -n 40 "$log" >&2
  fi
done
if ((${#failed[@]} > 0)); then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs in $build/artifacts/, logs in $build/fuzz-TARGET.log)" >&2
  exit 1
fi
