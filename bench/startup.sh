#!/usr/bin/env bash
# Start-up cost of Tolvik against two minimal Qt windows that paint once.
#
#   bench/startup.sh [RUNS] [BUILD_DIR]
#
# Builds `tolvik` and `minimal_window` (bench/minimal_window.cpp) in BUILD_DIR
# (default build-release, a Release build), then runs Tolvik, the blank minimal
# window and the minimal window that draws one line of text in the window's
# type and ends as Tolvik does (`minimal_window --text`) RUNS times each
# (default 15), rotating which goes first, each closing itself after its first
# paint (TOLVIK_EXIT_AFTER_FIRST_PAINT=1). Tolvik starts against the built-in
# simulated host with a copy of dist/test.ini. For every round it takes the CPU
# time (user + system) of Tolvik over that of each minimal window and reports
# the medians of those ratios, with the median CPU times. The blank window
# never loads a face or draws a glyph, so the text-drawing one is the fair
# yardstick; both ratios are reported. Runs on the offscreen platform unless
# QT_QPA_PLATFORM says otherwise.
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

tolvik_times=() blank_times=() text_times=() blank_ratios=() text_ratios=()
for ((i = 0; i < runs; ++i)); do
  case $((i % 3)) in
    0) b=$(cpu "$build/bin/minimal_window"); x=$(cpu "$build/bin/minimal_window" --text); t=$(cpu "$build/bin/tolvik" --folder "$work") ;;
    1) x=$(cpu "$build/bin/minimal_window" --text); t=$(cpu "$build/bin/tolvik" --folder "$work"); b=$(cpu "$build/bin/minimal_window") ;;
    2) t=$(cpu "$build/bin/tolvik" --folder "$work"); b=$(cpu "$build/bin/minimal_window"); x=$(cpu "$build/bin/minimal_window" --text) ;;
  esac
  tolvik_times+=("$t") blank_times+=("$b") text_times+=("$x")
  blank_ratios+=("$(awk -v t="$t" -v m="$b" 'BEGIN { printf "%.3f", (m > 0 ? t / m : 0) }')")
  text_ratios+=("$(awk -v t="$t" -v m="$x" 'BEGIN { printf "%.3f", (m > 0 ? t / m : 0) }')")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# The kernel may count CPU time in whole clock ticks; the ratio of the sums smooths that out.
sum() { printf '%s\n' "$@" | awk '{ s += $1 } END { print s }'; }
ratio_of_sums() { awk -v t="$(sum "${tolvik_times[@]}")" -v m="$1" 'BEGIN { printf "%.3f", (m > 0 ? t / m : 0) }'; }
echo "runs: $runs rounds"
echo "tolvik CPU median:                     $(median "${tolvik_times[@]}") s"
echo "text-drawing minimal window CPU median: $(median "${text_times[@]}") s"
echo "blank minimal window CPU median:        $(median "${blank_times[@]}") s"
echo "against the text-drawing window: paired ratio (median) $(median "${text_ratios[@]}") x, ratio of the summed times $(ratio_of_sums "$(sum "${text_times[@]}")") x"
echo "against the blank window:        paired ratio (median) $(median "${blank_ratios[@]}") x, ratio of the summed times $(ratio_of_sums "$(sum "${blank_times[@]}")") x"
