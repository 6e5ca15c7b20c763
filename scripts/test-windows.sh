#!/usr/bin/env bash
# Builds the Windows pieces with mingw-w64 (windows/, in build-windows/) and
# runs their tests under Wine in a fresh prefix: the terminal backend against
# the in-process stand-in, clsINI beside the Windows profile functions, and a
# console run of the host link. The prefix and its Wine server are gone at the
# end. Needs no display. TOLVIK_WERROR=ON turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/install-deps.sh --with-windows

build=build-windows
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
  -DTOLVIK_WERROR="${TOLVIK_WERROR:-OFF}")
if command -v ccache >/dev/null; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S windows -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" --parallel 2

# Debian's wine64 keeps its programs out of PATH.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no prompts to install Mono or Gecko
export TOLVIK_WINE="$wine"
finish() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

"$wine" wineboot -i >/dev/null 2>&1
# A prefix is only settled once its first server has gone.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
(cd "$build/bin" && "$wine" regsvr32 /s tolvik-terminal-standin.dll)

ctest --test-dir "$build" --output-on-failure
echo "test-windows.sh: $((SECONDS - started)) s"
