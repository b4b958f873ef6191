#!/usr/bin/env bash
# Installs what is needed, builds, makes the demo data and plays a title on it: in a window when a display is
# there, headless otherwise. Usage: scripts/play.sh [vorrit|pebbrin|lumora] [extra options]
# The release build and its programs are in build/release (programs in build/release/bin); JOBS=N limits the
# parallel build jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  cat << 'EOF'
Usage: scripts/play.sh [vorrit|pebbrin|lumora] [options of the program]
Installs what is needed, builds (build/release), makes the title's demo data and plays it (vorrit when no title
is named): in a window when a display is there, else headless for 20 virtual seconds (or until --until MS),
with a screenshot a second in build/screenshots/TITLE. The options are passed to the program: see
build/release/bin/TITLE --help. JOBS=N limits the parallel build jobs.
EOF
}
title=${1:-vorrit}
shift || true
case "$title" in
  -h | --help)
    usage
    exit 0
    ;;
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
  # The run ends at 20 virtual seconds, or where an --until of the options given ends it.
  until_ms=20000
  until_given=
  previous=
  for option in "$@"; do
    case "$option" in
      --until=*) until_ms=${option#--until=} until_given=1 ;;
      *) [ "$previous" != --until ] || { until_ms=$option until_given=1; } ;;
    esac
    previous=$option
  done
  case "$until_ms" in
    '' | *[!0-9]*) until_ms=20000 until_given= ;; # the program itself names what is wrong with it
  esac
  shots=build/screenshots/$title
  mkdir -p "$shots"
  rm -f "$shots"/at-*.png
  # A picture every second before the end, so that short moments of the demo are caught too.
  : > "$shots/play.script"
  for ((second = 1; second * 1000 < until_ms; second++)); do
    echo "${second}000 screenshot at-$(printf %02d "$second")s" >> "$shots/play.script"
  done
  headless=(--headless --screenshot "$shots" --script "$shots/play.script")
  [ -n "$until_given" ] || headless+=(--until "$until_ms")
  seconds=$((until_ms / 1000))
  [ $((until_ms % 1000)) -eq 0 ] || seconds=$(printf '%d.%03d' "$seconds" $((until_ms % 1000)))
  unit=seconds
  [ "$seconds" != 1 ] || unit=second
  echo "No display: playing headless for $seconds virtual $unit, screenshots (one a second) in $shots"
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
