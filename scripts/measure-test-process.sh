#!/usr/bin/env bash
# The fixed cost of one test process: what a test program pays to start and end, whatever it runs. CTest starts
# each test program once per shard (TITLES_TEST_SHARDS of the build, 8 by default; each shard runs every N-th
# case in one process), so the test command pays this cost programs x shards times. Starts each test program
# RUNS times (10 by default) with a filter that matches no case, from an AddressSanitizer build folder
# (build/asan by default, as scripts/test.sh builds it), and prints the mean wall and CPU time per process, then
# the count of processes CTest starts for the test programs and their summed cost. With PRELOAD_FIELD_LIBRARIES=1 the movie,
# synthesiser and printing libraries are loaded into every process as well (as when every program linked them).
# usage: scripts/measure-test-process.sh [BUILD_FOLDER]
set -euo pipefail
build=${1:-build/asan}
runs=${RUNS:-10}
if ! compgen -G "$build/tests/*_tests" > /dev/null; then
  echo "measure-test-process.sh: $build holds no test programs (tests/*_tests); build it with scripts/test.sh" >&2
  exit 2
fi
shards=$(sed -n 's/^TITLES_TEST_SHARDS:[A-Z]*=//p' "$build/CMakeCache.txt" 2> /dev/null || true)
shards=${shards:-8}
export ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
preload=""
if [ "${PRELOAD_FIELD_LIBRARIES:-0}" = 1 ]; then
  libs=$(ldd "$build/bin/libtitles_movie_ffmpeg.so" "$build/bin/libtitles_midi_fluidsynth.so" \
           "$build/bin/libtitles_printer_cups.so" | awk '/=> \// {print $3}' | grep -v -e libasan -e libubsan | sort -u)
  asan=$(ldd "$build/bin/libtitles_movie_ffmpeg.so" | awk '/libasan/ {print $3}')
  preload="$asan $(echo "$libs" | tr '\n' ' ')"
fi
printf '%-26s %10s %10s\n' program "wall ms" "cpu ms"
programs=0
total_ms=0
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  start=$(date +%s%N)
  cpu=$( { /usr/bin/time -f "%U %S" bash -c "for i in \$(seq $runs); do LD_PRELOAD='$preload' '$program' --gtest_filter=No.Case > /dev/null 2>&1; done"; } 2>&1 | tail -n 1)
  end=$(date +%s%N)
  wall_ms=$(echo "($end - $start) / 1000000 / $runs" | bc -l)
  printf '%-26s %10.0f %10.0f\n' "$(basename "$program")" "$wall_ms" \
    "$(echo "$cpu" | awk -v n="$runs" '{print ($1 + $2) * 1000 / n}')"
  programs=$((programs + 1))
  total_ms=$(echo "$total_ms + $wall_ms * $shards" | bc -l)
done
printf '%d test programs x %d shards: CTest starts %d test processes, about %.0f s of wall time in start-up and end\n' \
  "$programs" "$shards" "$((programs * shards))" "$(echo "$total_ms / 1000" | bc -l)"
