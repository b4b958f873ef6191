#!/usr/bin/env bash
# The fixed cost of one CTest case: each case is a process of its own, so what a test program loads at start is
# paid about 1900 times by the test command. Runs one trivial case of each test program RUNS times (10 by
# default) from an AddressSanitizer build folder (build/asan by default) and prints the mean wall and CPU time
# per process; with PRELOAD_FIELD_LIBRARIES=1 the movie, synthesiser and printing libraries are loaded into every
# process as well (as when every program linked them).
# usage: scripts/measure-test-process.sh [BUILD_FOLDER]
set -euo pipefail
build=${1:-build/asan}
runs=${RUNS:-10}
export ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
preload=""
if [ "${PRELOAD_FIELD_LIBRARIES:-0}" = 1 ]; then
  libs=$(ldd "$build/bin/libtitles_movie_ffmpeg.so" "$build/bin/libtitles_midi_fluidsynth.so" \
           "$build/bin/libtitles_printer_cups.so" | awk '/=> \// {print $3}' | grep -v -e libasan -e libubsan | sort -u)
  asan=$(ldd "$build/bin/libtitles_movie_ffmpeg.so" | awk '/libasan/ {print $3}')
  preload="$asan $(echo "$libs" | tr '\n' ' ')"
fi
printf '%-18s %10s %10s\n' program "wall ms" "cpu ms"
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  first=$("$program" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1; exit}')
  start=$(date +%s%N)
  cpu=$( { /usr/bin/time -f "%U %S" bash -c "for i in \$(seq $runs); do LD_PRELOAD='$preload' '$program' --gtest_filter='$first' > /dev/null 2>&1; done"; } 2>&1 | tail -n 1)
  end=$(date +%s%N)
  printf '%-18s %10.0f %10.0f\n' "$(basename "$program")" "$(echo "($end - $start) / 1000000 / $runs" | bc -l)" \
    "$(echo "$cpu" | awk -v n="$runs" '{print ($1 + $2) * 1000 / n}')"
done
