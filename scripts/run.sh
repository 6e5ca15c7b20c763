#!/usr/bin/env bash
# Builds Tolvik and starts the window against the built-in simulated Galileo host.
# Extra arguments go to the program, e.g. scripts/run.sh --scenario scenarios/sign-in.scn
# The display is checked first, so that a machine without one is told at once, not after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != "offscreen" ]]; then
  echo "Tolvik needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Run it from a desktop session, or on a virtual display:" >&2
  echo "  scripts/install-deps.sh --with-display   # installs xvfb-run" >&2
  echo "  xvfb-run -a scripts/run.sh" >&2
  echo "To look at the window there, scripts/screenshots.sh takes pictures of every screen." >&2
  exit 2
fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 2 --target tolvik
exec build/bin/tolvik "$@"
