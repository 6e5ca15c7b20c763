#!/usr/bin/env bash
# Takes the documentation screenshots of the Tolvik window under a virtual X display.
#
#   scripts/screenshots.sh [TOLVIK_BINARY] [OUTPUT_DIR]
#   scripts/screenshots.sh --check [TOLVIK_BINARY]
#
# TOLVIK_BINARY defaults to build/bin/tolvik, OUTPUT_DIR to docs/screenshots. Nothing is built:
# build the `tolvik` target first. --check takes the pictures into a scratch folder and compares
# them with docs/screenshots: it names every picture that differs in more than a few hundred
# pixels (a blinking text cursor is not a change) and exits 1 when any does. The window runs against the built-in simulated host (the
# default scenario) with a copy of the shipped dist/test.ini in a scratch folder, so no log or
# setting of the tree changes.
#
# Needs xvfb-run, xdotool and ImageMagick's `import`; `scripts/install-deps.sh --with-display`
# installs them. Writes window.png, names.png, flights.png, quote.png and private-quote.png
# (row 2 of the Names list set to "CH - Children fares", then "Press Here <<Start to Quote>>"),
# then net-price.png, payment.png and confirmation.png along the single-payment path, and
# multi-payment.png on the multi-payment (FMR) path.
#
# The clicks are at fixed places of the 562 x 624 window, which is moved to the top left corner
# of the screen; the window has no frame there, since Xvfb runs no window manager.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ "${1:-}" == "--check" ]]; then
  shift
  if ! command -v compare >/dev/null; then
    echo "screenshots.sh: ImageMagick's compare is missing; run scripts/install-deps.sh --with-display" >&2
    exit 2
  fi
  fresh="$(mktemp -d)"
  trap 'rm -rf "$fresh"' EXIT
  "$0" "${1:-$root/build/bin/tolvik}" "$fresh" >/dev/null
  stale=0
  for picture in "$root"/docs/screenshots/*.png; do
    name="$(basename "$picture")"
    if [[ ! -f "$fresh/$name" ]]; then
      echo "screenshots.sh: docs/screenshots/$name is no longer taken"
      stale=1
      continue
    fi
    differing="$(compare -metric AE -fuzz 2% "$picture" "$fresh/$name" null: 2>&1 || true)"
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || ((differing > 300)); then
      echo "screenshots.sh: docs/screenshots/$name is stale ($differing pixels differ)"
      stale=1
    fi
  done
  if ((stale)); then
    echo "screenshots.sh: take them again with scripts/screenshots.sh" >&2
    exit 1
  fi
  echo "screenshots.sh: docs/screenshots/ is up to date"
  exit 0
fi
binary="$(realpath "${1:-$root/build/bin/tolvik}")"
outdir="$(realpath -m "${2:-$root/docs/screenshots}")"

if [[ "${TOLVIK_SCREENSHOT_INNER:-}" != "1" ]]; then
  for tool in xvfb-run xdotool import; do
    if ! command -v "$tool" >/dev/null; then
      echo "screenshots.sh: $tool is missing; run scripts/install-deps.sh --with-display" >&2
      exit 2
    fi
  done
  if [[ ! -x "$binary" ]]; then
    echo "screenshots.sh: no program at $binary; build the tolvik target first" >&2
    exit 2
  fi
  mkdir -p "$outdir"
  export TOLVIK_SCREENSHOT_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$binary" "$outdir"
fi

# ---- inside the virtual display ----
ini="$root/dist/test.ini"
work="$(mktemp -d)"
cp "$ini" "$work/test.ini"

"$binary" --folder "$work" >"$work/stdout.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name "Tolvik Ticketing" 2>/dev/null | head -n 1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "screenshots.sh: the Tolvik window did not appear" >&2
  cat "$work/stdout.txt" >&2
  exit 1
fi
xdotool windowmove "$window" 0 0
sleep 1

click() { # x y
  xdotool mousemove "$1" "$2" click 1
  sleep 0.6
}
shot() { # name
  xdotool mousemove 700 700 # keep the pointer and its hover highlight off the window
  sleep 0.4
  import -window root -crop 562x624+0+0 +repage "$outdir/$1"
  echo "wrote $outdir/$1"
}

# Tabs of the strip (client coordinates; the strip starts at 8,24).
names_tab=(34 35)
flights_tab=(92 35)
quote_tab=(172 35)

click "${names_tab[@]}"
shot names.png
cp "$outdir/names.png" "$outdir/window.png"
echo "wrote $outdir/window.png"

click "${flights_tab[@]}"
shot flights.png

click "${quote_tab[@]}"
shot quote.png

# Row 2 of lsvNamesMain, then "CH - Children fares" in cmbNamesPsgrCode (second entry).
click "${names_tab[@]}"
click 120 98
click 250 341
xdotool key Home Down Return
sleep 0.6
click "${quote_tab[@]}"
click 440 536 # cmdQuoteStartToQuote: container 16,48 + 328,472 + half its size
sleep 1
shot private-quote.png

# The single-payment path: Next to the net price screen, the net fares typed,
# Next to the payment screen, "Cash" chosen, Next to the confirmation screen.
next_button=(488 536) # the chain's forward button: container 16,48 + 424,472 + half its size
click "${next_button[@]}"
sleep 1
click 214 112 # txtSinglePaymentNetPrice(0)
xdotool type --delay 50 "3500"
click 334 112 # txtSinglePaymentNetPriceASF(0)
xdotool type --delay 50 "100"
click 214 184 # txtSinglePaymentNetPrice(1)
xdotool type --delay 50 "2800"
shot net-price.png
click "${next_button[@]}"
sleep 1
click 134 371 # cmbSinglePaymentFormOfPay01
xdotool key ctrl+a
xdotool type --delay 50 "Cash"
shot payment.png
click "${next_button[@]}"
sleep 1.5
shot confirmation.png

# The multi-payment (FMR) path, in a second run with "MultiFormOfPayment=1" (every passenger
# unticked at start): the first two passengers ticked, Start to Quote, Next to the payment
# screen, net price 3500, then 1868 in cash and 2000 by credit card.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
sed 's/^MultiFormOfPayment=0/MultiFormOfPayment=1/' "$ini" >"$work/test.ini"
"$binary" --folder "$work" >"$work/stdout.txt" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name "Tolvik Ticketing" 2>/dev/null | head -n 1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "screenshots.sh: the Tolvik window did not appear for the FMR run" >&2
  exit 1
fi
xdotool windowmove "$window" 0 0
sleep 1
click 35 89  # tick box of row 1 of lsvNamesMain
click 35 103 # tick box of row 2
click "${quote_tab[@]}"
click 440 536 # cmdQuoteStartToQuote
sleep 1
click "${next_button[@]}" # cmdMultiPrivateQuoteNext
sleep 1.5
type_into() { # x y text: replaces the text of the box at x,y
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 50 "$3"
  sleep 0.3
}
type_into 140 130 "3500" # txtMultiPaymentFormOfPayNet
type_into 312 178 "1868" # txtMultiPaymentFormOfPay(0)
click 120 266            # cmbMultiPaymentFormOfPay(1): "Credit Card" is five entries down
xdotool key Down Down Down Down Down Return
sleep 0.6
type_into 312 266 "2000" # txtMultiPaymentFormOfPay(1)
type_into 244 294 "370000000000028*D1204*A1234" # txtMultiPaymentFormOfPayCardInfo(1)
shot multi-payment.png
