#!/usr/bin/env bash
# Installs what is needed, builds, makes the demo data and plays a title on it: in a window when a display is
# there, headless otherwise. Usage: scripts/play.sh [vorrit|pebbrin|lumora] [extra options]
# The release build and its programs are in build/release (programs in build/release/bin); JOBS=N limits the
# parallel build jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
title=${1:-vorrit}
shift || true
case "$title" in
  vorrit | pebbrin | lumora) ;;
  *)
    echo "play.sh: no title called '$title'; the titles are vorrit, pebbrin and lumora." >&2
    exit 2
    ;;
esac
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTITLES_BENCH=OFF
cmake --build build/release -j "${JOBS:-$(nproc)}"
bin=build/release/bin
program=$bin/$title
if [ ! -x "$program" ]; then
  echo "play.sh: the build made no program $program." >&2
  exit 1
fi
demo=build/demo/$title
if [ -x "$bin/make_demo_$title" ]; then
  "$bin/make_demo_$title" "$demo"
fi
headless=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  shots=build/screenshots/$title
  mkdir -p "$shots"
  rm -f "$shots"/at-*.png
  # A picture every second, so that short moments of the demo are caught too.
  for second in $(seq 1 19); do echo "${second}000 screenshot at-$(printf %02d "$second")s"; done > "$shots/play.script"
  headless=(--headless --until 20000 --screenshot "$shots" --script "$shots/play.script")
  echo "No display: playing headless for 20 virtual seconds, screenshots (one a second) in $shots"
fi
# The classroom title keeps saved work in its own data folder, apart from the disc.
data=$demo/disc
if [ "$title" = lumora ]; then
  data=$demo/data
fi
# A sanitizer build of the program, run the same way, checks for leaks but for the blocks SDL leaves with its desktop
# bus and sound server libraries (the release build ignores this).
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt
exec "$program" --disc "$demo/disc" --data "$data" --config-dir "$demo/config" "${headless[@]}" "$@"
