#!/usr/bin/env bash
# Builds Tolvik and starts the window against the built-in simulated Galileo host.
# Extra arguments go to the program, e.g. scripts/run.sh --scenario scenarios/sign-in.scn
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 2 --target tolvik
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != "offscreen" ]]; then
  echo "Tolvik needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Run it from a desktop session, or under Xvfb: xvfb-run -a scripts/run.sh" >&2
  exit 2
fi
exec build/bin/tolvik "$@"
