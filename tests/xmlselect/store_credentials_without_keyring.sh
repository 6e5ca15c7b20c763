#!/usr/bin/env bash
# tolvik --store-xmlselect-credentials in a session without D-Bus, so without
# any keyring: it must say so plainly, before it asks for anything.
#   store_credentials_without_keyring.sh PROGRAM
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
out=$(printf 'agency1\ns3cret\n' \
  | env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
      "$program" --store-xmlselect-credentials 2>&1)
rc=$?
echo "$out"
fail() { echo "FAIL: $1" >&2; exit 1; }
[[ $rc -eq 1 ]] || fail "exit code $rc, not 1"
grep -q 'cannot be stored: no system keyring' <<<"$out" || fail "no plain word about the missing keyring"
! grep -q 'XML Select user' <<<"$out" || fail "it asked before it knew of the keyring"
! grep -qi 'unknown error' <<<"$out" || fail "an unknown error was shown"
exit 0
