#!/usr/bin/env bash
# Builds the Debian package of Tolvik and checks it with lintian, desktop-file-validate and
# appstreamcli; exits non-zero when any of them finds fault.
#
#   scripts/package.sh                 writes build/package/tolvik_VERSION_amd64.deb
#   scripts/package.sh --try-install   then installs it with dpkg -i, runs the installed
#                                      program (--version and a scripted session) and
#                                      removes it again
#
# It packages the programs of build/ (what scripts/test.sh builds; configured the same way
# when build/ is not there yet), so nothing is built twice.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
try_install=0
for option in "$@"; do
  case "$option" in
    --try-install) try_install=1 ;;
    *) echo "package.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh --with-package
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVIK_WERROR="${TOLVIK_WERROR:-OFF}"
fi
cmake --build build --parallel 2 --target tolvik tolvik-simservice tolvik_xmlselect_module tolvik_package_files
rm -rf build/package
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/package/tolvik_*.deb)
echo "package.sh: built $deb"

# The checks read the files as the package holds them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error,warning "$deb"
echo "package.sh: lintian, desktop-file-validate and appstreamcli validate pass"

((try_install)) || exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
if dpkg-query -W -f='${Status}' tolvik 2>/dev/null | grep -q "install ok installed"; then
  echo "package.sh: a tolvik package is installed already; remove it first (dpkg --purge tolvik)" >&2
  exit 2
fi
$sudo dpkg -i "$deb"
remove() { $sudo dpkg --purge tolvik >/dev/null; }
trap 'remove; rm -rf "$unpacked"' EXIT

version=$(tolvik --version)
echo "package.sh: the installed program says: $version"
[[ "$version" == "tolvik $(dpkg-deb -f "$deb" Version)" ]] || { echo "package.sh: wrong version" >&2; exit 1; }

# A scripted session with the installed program, in a fresh user data folder: the reference
# test.ini is copied there at the first start and logs.txt is written beside it.
home=$(mktemp -d)
trap 'remove; rm -rf "$unpacked" "$home"' EXIT
case_dir=$root/tests/e2e/cases/single-worked-example
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" LC_ALL=C.UTF-8 TZ=UTC \
  tolvik --script "$case_dir/script.txt" --transcript "$home/out.txt"
cmp -s /usr/share/tolvik/test.ini "$home/data/tolvik/test.ini" ||
  { echo "package.sh: the user's test.ini is not the reference" >&2; exit 1; }
grep -q "Close log file at" "$home/data/tolvik/logs.txt" ||
  { echo "package.sh: no complete logs.txt in the user's folder" >&2; exit 1; }
diff -u "$case_dir/expected.txt" "$home/out.txt"
[[ -z "$(ls -A /usr/lib/tolvik | grep -v -e '^tolvik$' -e '^tolvik-simservice$' -e '^tolvik-xmlselect.so$')" ]] ||
  { echo "package.sh: the run wrote into /usr/lib/tolvik" >&2; exit 1; }
echo "package.sh: the installed program ran a scripted session; removing it"
