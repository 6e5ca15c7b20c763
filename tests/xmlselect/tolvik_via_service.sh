#!/usr/bin/env bash
# Stands in for the program in tests/e2e/run_case.sh so that a case runs
# through the XML Select backend: it starts tolvik-simservice on a free
# loopback port with the case's scenario, points test.ini of the run's folder
# at it, and runs the program with --host xmlselect.
#   TOLVIK_REAL=program TOLVIK_SIMSERVICE=service tolvik_via_service.sh ARGS...
# TOLVIK_SIMSERVICE_ARGS, when set, are further arguments of the service
# (split at blanks), e.g. "--screen-style unbroken". TOLVIK_XMLSELECT_END_ITEM=|
# gives the program XmlSelectEndItem=| and the service --end-item "|"; the
# entries of the transcript must then chain with "|" only, and are written
# back with "+" so that they compare with those of the direct run.
# ARGS are those run_case.sh gives the program (--folder, --script,
# --transcript, --scenario).
set -uo pipefail
: "${TOLVIK_REAL:?}" "${TOLVIK_SIMSERVICE:?}"
for program in "$TOLVIK_REAL" "$TOLVIK_SIMSERVICE"; do
  if [[ ! -x "$program" ]]; then
    echo "tolvik_via_service: the program $program is not built" \
      "(cmake --build build --target $(basename "$program"), or scripts/test.sh)" >&2
    exit 2
  fi
done

args=()
scenario=()
folder=""
transcript=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --scenario) scenario=(--scenario "$2"); shift 2 ;;
    --folder) folder=$2; args+=("$1" "$2"); shift 2 ;;
    --transcript) transcript=$2; args+=("$1" "$2"); shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [[ -z "$folder" || ! -f "$folder/test.ini" ]]; then
  echo "tolvik_via_service: the run needs --folder with a test.ini" >&2
  exit 2
fi

user=tolvik-e2e
password="pw-$RANDOM$RANDOM"
listening="$folder/simservice.out"
read -r -a service_args <<<"${TOLVIK_SIMSERVICE_ARGS:-}"
end_item=${TOLVIK_XMLSELECT_END_ITEM:-}
if [[ -n "$end_item" ]]; then service_args+=(--end-item "$end_item"); fi
TOLVIK_SIMSERVICE_PASSWORD=$password "$TOLVIK_SIMSERVICE" "${scenario[@]}" "${service_args[@]}" --listen 127.0.0.1:0 --user "$user" \
  >"$listening" 2>"$folder/simservice.err" &
service=$!
trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null' EXIT

port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$listening")
  [[ -n "$port" ]] && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "tolvik_via_service: tolvik-simservice did not start:" >&2
    cat "$folder/simservice.err" >&2
    exit 2
  fi
  sleep 0.1
done
if [[ -z "$port" ]]; then
  echo "tolvik_via_service: tolvik-simservice did not say its port" >&2
  exit 2
fi

# The two keys go into [Installation], in the file's own line ends.
ini="$folder/test.ini"
eol=""
if grep -q $'\r$' "$ini"; then eol=$'\r'; fi
keys="XmlSelectEndpoint=http://127.0.0.1:$port/XMLSelect$eol"$'\n'"XmlSelectProfile=E2EPROF$eol"
if [[ -n "$end_item" ]]; then keys+=$'\n'"XmlSelectEndItem=$end_item$eol"; fi
if grep -qi '^\[Installation\]' "$ini"; then
  awk -v keys="$keys" '{ print } tolower($0) ~ /^\[installation\]/ { printf "%s\n", keys }' "$ini" >"$ini.new"
else
  { cat "$ini"; printf '%s[Installation]%s\n%s\n' "$eol" "$eol" "$keys"; } >"$ini.new"
fi
mv "$ini.new" "$ini"

TOLVIK_XMLSELECT_USER=$user TOLVIK_XMLSELECT_PASSWORD=$password "$TOLVIK_REAL" --host xmlselect "${args[@]}"
status=$?
if [[ "$end_item" == "|" && -n "$transcript" && -f "$transcript" ]]; then
  if grep -q '^> .*+' "$transcript"; then
    echo "tolvik_via_service: an entry chained with + although the end item is |:" >&2
    grep '^> .*+' "$transcript" >&2
    exit 3
  fi
  sed -i '/^> /s/|/+/g' "$transcript"
fi
exit $status
