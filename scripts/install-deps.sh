#!/usr/bin/env bash
# Installs the Debian packages Tolvik builds and tests with (through sudo when not root).
set -euo pipefail
packages=(cmake g++ ninja-build qt6-base-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-httpserver-dev qt6-websockets-dev qtkeychain-qt6-dev # the web-service backend and its loopback service (the CMake files of qt6-httpserver-dev need qt6-websockets-dev)
  xvfb xdotool # the test that clicks the window with real X input
  gnome-keyring dbus-daemon dbus-bin) # a private Secret Service for the keyring test (dbus-run-session)
# --with-display: a virtual display (xvfb-run) and the screenshot tools; --with-fuzz: clang and
# libFuzzer for fuzz/; --with-package: what scripts/package.sh builds and checks the package with;
# --with-windows: the mingw-w64 cross compiler, Wine and the GoogleTest sources for the Windows
# build under windows/ (scripts/test-windows.sh); --with-format: clang-format for
# scripts/check-format.sh.
for option in "$@"; do
  case "$option" in
    --with-display) packages+=(xvfb xauth xdotool imagemagick) ;;
    --with-fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --with-windows) packages+=(g++-mingw-w64-x86-64-posix wine64 googletest) ;;
    --with-package) packages+=(dpkg-dev lintian desktop-file-utils appstream) ;;
    --with-format) packages+=(clang-format) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
