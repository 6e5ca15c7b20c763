#!/usr/bin/env bash
# Start-up cost of Tolvik against a minimal Qt window that paints once.
#
#   bench/startup.sh [RUNS] [BUILD_DIR]
#
# Builds `tolvik` and `minimal_window` (bench/minimal_window.cpp) in BUILD_DIR
# (default build-release, a Release build), then runs the two RUNS times each
# (default 15), alternating which goes first, each closing itself after its
# first paint (TOLVIK_EXIT_AFTER_FIRST_PAINT=1). Tolvik starts against the
# built-in simulated host with a copy of dist/test.ini. For every pair it takes
# the CPU time (user + system) of Tolvik over that of the minimal window and
# reports the median of those ratios, with the median CPU times. Runs on the
# offscreen platform unless QT_QPA_PLATFORM says otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
build="${2:-$root/build-release}"
cd "$root"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVIK_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel 2 --target tolvik minimal_window >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp dist/test.ini "$work/test.ini"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export TOLVIK_EXIT_AFTER_FIRST_PAINT=1

cpu() { # prints the user + system seconds of one run of the command (bash's own count of its children)
  local line
  line=$( ("$@" >/dev/null 2>&1; times) | tail -n 1) # e.g. "0m0.031s 0m0.024s"
  awk '{ split($1, u, "m"); split($2, s, "m"); sub("s", "", u[2]); sub("s", "", s[2]);
         printf "%.4f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' <<<"$line"
}

tolvik_times=() minimal_times=() ratios=()
for ((i = 0; i < runs; ++i)); do
  if ((i % 2 == 0)); then
    m=$(cpu "$build/bin/minimal_window")
    t=$(cpu "$build/bin/tolvik" --folder "$work")
  else
    t=$(cpu "$build/bin/tolvik" --folder "$work")
    m=$(cpu "$build/bin/minimal_window")
  fi
  tolvik_times+=("$t") minimal_times+=("$m")
  ratios+=("$(awk -v t="$t" -v m="$m" 'BEGIN { printf "%.3f", (m > 0 ? t / m : 0) }')")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo "runs: $runs pairs"
echo "tolvik CPU median:         $(median "${tolvik_times[@]}") s"
echo "minimal window CPU median: $(median "${minimal_times[@]}") s"
echo "paired ratio (median):     $(median "${ratios[@]}") x"
# The kernel may count CPU time in whole clock ticks; the ratio of the sums smooths that out.
sum() { printf '%s\n' "$@" | awk '{ s += $1 } END { print s }'; }
echo "ratio of the summed times:  $(awk -v t="$(sum "${tolvik_times[@]}")" -v m="$(sum "${minimal_times[@]}")" 'BEGIN { printf "%.3f", (m > 0 ? t / m : 0) }') x"
