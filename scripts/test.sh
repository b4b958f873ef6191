#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan,
# programs in build/asan/bin), warnings as errors, runs every test, then fuzzes each parser briefly
# (scripts/fuzz-briefly.sh).
# JOBS=N limits the parallel jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
# -O1 with line tables (-g1): the sanitizers' usual level, and far quicker to build on a small CI machine.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 -DNDEBUG" -DTITLES_SANITIZE=ON -DTITLES_WERROR=ON
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600 | tee build/asan/ctest-summary.log
JOBS=$jobs scripts/fuzz-briefly.sh
# The test count last, as ctest gave it, for whoever reads the end of the log.
grep -E "tests passed" build/asan/ctest-summary.log | tail -n 1
