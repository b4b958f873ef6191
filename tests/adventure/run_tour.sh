#!/bin/sh
# Runs one walk-through of the demo disc: make_demo_vorrit writes the disc and its tours into a fresh folder,
# the title plays the tour headless and must end by itself (through the goodbye) with exit code 0, without a
# message box, leaving the save of slot 0; then the saved byte at OFFSET must be VALUE.
# usage: run_tour.sh MAKE_DEMO VORRIT TOUR WORKDIR OFFSET VALUE
set -u
make_demo=$1 vorrit=$2 tour=$3 work=$4 offset=$5 value=$6
rm -rf "$work" && mkdir -p "$work" || exit 1
"$make_demo" "$work" >/dev/null || { echo "make_demo_vorrit failed"; exit 1; }
# The end time lies far behind the tour: a run that gets there did not leave through the goodbye.
"$vorrit" --headless --script "$work/tours/$tour.script" --disc "$work/disc" --config-dir "$work/config" \
  --until 2000000000 2>"$work/stderr.txt"
code=$?
cat "$work/stderr.txt"
[ $code -eq 0 ] || { echo "exit code $code"; exit 1; }
if grep -q "message box" "$work/stderr.txt"; then echo "a message box showed"; exit 1; fi
[ -f "$work/install/0.sav" ] || { echo "nothing saved"; exit 1; }
got=$(od -A n -t u1 -j "$offset" -N 1 "$work/install/0.sav" | tr -d ' ')
[ "$got" = "$value" ] || { echo "saved byte $offset is $got, not $value"; exit 1; }
echo "tour $tour played through"
