#!/usr/bin/env bash
# The credentials through a real Secret Service. In a private D-Bus session the
# test starts gnome-keyring's secrets component with a fresh login keyring,
# unlocked for the run; `tolvik --store-xmlselect-credentials` stores the user
# and password read from a pipe; then a case runs with --host xmlselect against
# tolvik-simservice with no credentials in the environment, so the program
# must read them from the keyring. Nothing the program wrote (its folder, the
# private home and runtime folders, its output) may hold the password, its
# Base64 form or the Base64 form of "user:password", and no keyring daemon of
# the run may be left running.
#   keyring_session.sh TOLVIK SIMSERVICE CASE_DIR DEFAULT_TEST_INI
# Exits 77 (skipped) when gnome-keyring or dbus-run-session is not installed
# (scripts/install-deps.sh installs both).
set -uo pipefail

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

# ---- inside the private D-Bus session --------------------------------------
if [[ "${1:-}" == "--inside" ]]; then
  : "${TOLVIK:?}" "${SIMSERVICE:?}" "${CASE_DIR:?}" "${DEFAULT_INI:?}" "${ROOT:?}" "${RUN_USER:?}" "${RUN_PASSWORD:?}"
  service=""
  keyring=""
  stop() {
    [[ -n "$service" ]] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
    if [[ -n "$keyring" ]]; then
      kill "$keyring" 2>/dev/null
      # Not a child of this shell: wait until it has gone.
      for _ in $(seq 1 50); do
        [[ "$(ps -o stat= -p "$keyring" 2>/dev/null)" =~ ^[^Z] ]] || break
        sleep 0.1
      done
    fi
  }
  trap stop EXIT

  # A fresh login keyring is created and unlocked with this password.
  printf 'keyring-of-the-test' | gnome-keyring-daemon --unlock --components=secrets >"$ROOT/service/keyring.out" 2>&1 \
    || fail "gnome-keyring-daemon did not start: $(cat "$ROOT/service/keyring.out")"
  # Its process, once it has taken the Secret Service's name on the bus.
  for _ in $(seq 1 100); do
    keyring=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null \
      | sed -n 's/^ *uint32 \([0-9]*\)$/\1/p')
    [[ -n "$keyring" ]] && break
    sleep 0.1
  done
  [[ -n "$keyring" ]] || fail "no Secret Service on the session bus after gnome-keyring-daemon started"
  echo "$keyring" >"$ROOT/service/keyring.pid"

  stored=$(printf '%s\n%s\n' "$RUN_USER" "$RUN_PASSWORD" | "$TOLVIK" --store-xmlselect-credentials 2>&1)
  rc=$?
  echo "$stored" >"$ROOT/tmp/store.out"
  [[ $rc -eq 0 ]] || fail "--store-xmlselect-credentials exited $rc: $stored"
  grep -q 'Stored in the system keyring' <<<"$stored" || fail "the credentials were not stored: $stored"

  TOLVIK_SIMSERVICE_PASSWORD=$RUN_PASSWORD "$SIMSERVICE" --listen 127.0.0.1:0 --user "$RUN_USER" --session-booking open \
    >"$ROOT/service/simservice.out" 2>"$ROOT/service/simservice.err" &
  service=$!
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$ROOT/service/simservice.out")
    [[ -n "$port" ]] && break
    kill -0 "$service" 2>/dev/null || fail "tolvik-simservice did not start: $(cat "$ROOT/service/simservice.err")"
    sleep 0.1
  done
  [[ -n "$port" ]] || fail "tolvik-simservice did not say its port"

  folder="$HOME/session"
  mkdir -p "$folder"
  eol=""
  if grep -q $'\r$' "$DEFAULT_INI"; then eol=$'\r'; fi
  awk -v keys="XmlSelectEndpoint=http://127.0.0.1:$port/XMLSelect$eol"$'\n'"XmlSelectProfile=E2EPROF$eol" \
    '{ print } tolower($0) ~ /^\[installation\]/ { printf "%s\n", keys }' "$DEFAULT_INI" >"$folder/test.ini"
  grep -q '^XmlSelectEndpoint=' "$folder/test.ini" || fail "the test.ini has no [Installation] section"

  env -u TOLVIK_XMLSELECT_USER -u TOLVIK_XMLSELECT_PASSWORD QT_QPA_PLATFORM=offscreen \
    "$TOLVIK" --host xmlselect --folder "$folder" --script "$CASE_DIR/script.txt" --transcript "$folder/out.txt" \
    >"$ROOT/tmp/stdout.txt" 2>"$ROOT/tmp/stderr.txt"
  rc=$?
  [[ $rc -eq 0 ]] || fail "the session exited $rc: $(cat "$ROOT/tmp/stderr.txt")"
  diff -u "$CASE_DIR/expected.txt" "$folder/out.txt" >&2 || fail "the transcript differs from the direct run's"
  exit 0
fi

# ---- outside: the private folders, the session, what is left ---------------
if [[ $# -ne 4 ]]; then
  echo "usage: $0 TOLVIK SIMSERVICE CASE_DIR DEFAULT_TEST_INI" >&2
  exit 2
fi
for tool in gnome-keyring-daemon dbus-run-session dbus-send; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh)"
    exit 77
  fi
done

root=$(mktemp -d "${TMPDIR:-/tmp}/tolvik-keyring.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/run" "$root/tmp" "$root/service"
chmod 700 "$root/run"
user="agency-kr$RANDOM"
password="Kr-$RANDOM$RANDOM-pw"

env -u TOLVIK_XMLSELECT_USER -u TOLVIK_XMLSELECT_PASSWORD -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config" \
  XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/run" TMPDIR="$root/tmp" \
  TOLVIK="$1" SIMSERVICE="$2" CASE_DIR="$3" DEFAULT_INI="$4" ROOT="$root" RUN_USER="$user" RUN_PASSWORD="$password" \
  dbus-run-session -- bash "$0" --inside 2>"$root/service/session.err"
status=$?
# The bus's own complaints (an fd limit it may not raise as root) are not the test's.
grep -v 'Failed to set fd limit' "$root/service/session.err" >&2

failed=0
# The daemon started for this run, and any other started with its folders (a
# bus activation), must have ended with the session.
keyring=$(cat "$root/service/keyring.pid" 2>/dev/null)
for pid in $keyring $(pgrep -x gnome-keyring-d); do
  [[ "$(ps -o stat= -p "$pid" 2>/dev/null)" =~ ^[^Z] ]] || continue
  if [[ "$pid" == "$keyring" ]] || tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qF "$root"; then
    echo "FAIL: gnome-keyring-daemon $pid of the test is still running" >&2
    kill "$pid" 2>/dev/null
    failed=1
  fi
done

if [[ $status -eq 0 ]]; then
  base64_password=$(printf '%s' "$password" | base64 -w0)
  base64_pair=$(printf '%s:%s' "$user" "$password" | base64 -w0)
  for secret in "$password" "$base64_password" "$base64_pair"; do
    found=$(grep -rlF --devices=skip -- "$secret" "$root/home" "$root/run" "$root/tmp")
    if [[ -n "$found" ]]; then
      echo "FAIL: $secret is written in clear in:" >&2
      echo "$found" >&2
      failed=1
    fi
  done
  # The grep saw what the session wrote.
  [[ -s "$root/home/session/logs.txt" ]] || { echo "FAIL: the session wrote no logs.txt" >&2; failed=1; }
fi

if [[ $status -ne 0 || $failed -ne 0 ]]; then
  exit 1
fi
echo "PASS: stored in a private keyring, read from it, written nowhere"
