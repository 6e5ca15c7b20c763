#!/usr/bin/env bash
# Real mouse input on the window, on a display of its own (Xvfb), through the
# XML Select backend and its loopback service, whose first fare quote answers
# after 8 seconds. The agent double-clicks every forward button of the single
# payment path (all at one place of the window) and clicks about while the
# quote runs. Every double-click must stop on the next screen: a second click
# that reached the next screen's button would show a refusal box (net price,
# form of payment) or confirm at once (TMU entries in the log). Input made
# during the slow quote must do nothing once it is over.
#   x_double_click.sh TOLVIK SIMSERVICE TEST_INI
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
tolvik=$1 service=$2 ini=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- logs.txt entries:"; entries; exit 1; }

# The display: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.err"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The loopback service: the first fare quote entry is answered after 8 seconds.
user=tolvik-x
password="pw-$RANDOM$RANDOM"
TOLVIK_SIMSERVICE_PASSWORD=$password "$service" --listen 127.0.0.1:0 --user "$user" \
  --http-fault "kind=delay,match=FQP,times=1,delay=8000" >"$work/service.out" 2>"$work/service.err" &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/service.out")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { echo "tolvik-simservice did not start:"; cat "$work/service.err"; exit 1; }
{ tr -d '\r' <"$ini"; printf 'XmlSelectEndpoint=http://127.0.0.1:%s/XMLSelect\nXmlSelectProfile=XPROF\n' "$port"; } \
  >"$work/test.ini" # [Installation] is the file's last section

# The service's session starts with no booking open, as the real one: --booking opens it.
TOLVIK_XMLSELECT_USER=$user TOLVIK_XMLSELECT_PASSWORD=$password "$tolvik" --host xmlselect --folder "$work" \
  --booking ZX7Q4K >"$work/tolvik.out" 2>&1 &
tolvik_pid=$!
pids+=("$tolvik_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tolvik Ticketing$' | head -n 1)
[[ -n "$window" ]] || { echo "the window did not come up:"; cat "$work/tolvik.out"; exit 1; }
sleep 1

# The terminal entries of the log, one a line.
entries() { [[ -f "$work/logs.txt" ]] && tr -d '\r' <"$work/logs.txt" | sed -n '/Request ?/{n;p}'; }
count() { entries | grep -c -- "^$1" ; }
# Places in the window's client area (the window is of fixed size and layout).
forward=(488 536)   # every forward button of the chain, Start to Quote among them
quote_tab=(198 36)  # the "Quote & Confirm" tab
names_tab=(30 36)   # the "Names" tab
net_fare=(219 112)  # the net fare of the first passenger type
form_of_pay=(134 371) # the drop-down of the form of payment
click_at() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
double_click_at() { xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 50 1; }
wait_for() { # wait_for ENTRY COUNT SECONDS
  for _ in $(seq $(($3 * 10))); do (($(count "$1") >= $2)) && return 0; sleep 0.1; done
  fail "no $2 entries $1 in the log after $3 s"
}
no_box() { # a refusal would have shown a box captioned "Tolvik"
  sleep 1
  kill -0 "$tolvik_pid" 2>/dev/null || fail "the program ended: $(cat "$work/tolvik.out")"
  xdotool search --onlyvisible --name '^Tolvik$' >/dev/null && fail "a message box came up $1"
  return 0
}

click_at "${quote_tab[@]}"
sleep 0.5
# Start to Quote: its quote takes 8 seconds (the log shows an entry once it is
# answered); meanwhile the agent clicks on.
started=$(date +%s)
double_click_at "${forward[@]}"
sleep 2
double_click_at "${forward[@]}"
click_at "${names_tab[@]}"
xdotool type --delay 50 "ZZ"
click_at "${forward[@]}"
(($(count "FQ") == 0)) || fail "the quote was answered at once: the clicks came after it"
wait_for "MD" 1 20
(($(date +%s) - started >= 6)) || fail "the quote was answered too soon"
no_box "after the slow quote"
(($(count "FQ") == 1)) || fail "a second quote was sent"

# The private quote screen (not the Names tab): its Next reads the quote.
double_click_at "${forward[@]}"
no_box "after a double-click on the private quote screen's Next"
click_at "${net_fare[@]}"
xdotool type --delay 50 "3500"
double_click_at "${forward[@]}"
no_box "after a double-click on the net price screen's Next"
click_at "${form_of_pay[@]}"
xdotool key Down # Cash
double_click_at "${forward[@]}"
wait_for "FQ" 2 20
wait_for "MD" 2 20
no_box "after a double-click on the payment screen's Next"
(($(count "TMU") == 0)) || fail "the double-click on Next confirmed at once"
(($(count "ER") == 0)) || fail "the booking was ended"
echo "every double-click stopped on the next screen; input during the slow quote did nothing"
entries
