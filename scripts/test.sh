#!/usr/bin/env bash
# Installs what is needed, builds everything once with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan, programs in build/asan/bin, fuzz targets in build/asan/fuzz), warnings as errors, runs every test
# (the framework's once more with TITLES_NO_WIDE_ROUTINES=1), then fuzzes each parser briefly from the same build
# (scripts/fuzz-fixed.sh: a fixed seed and a fixed number of inputs, so that a commit always gets one verdict).
# JOBS=N limits the parallel jobs (the number of cores by default).
set -euo pipefail
case "${1:-}" in
  -h | --help)
    cat << 'EOF'
Usage: scripts/test.sh
Installs what is needed, builds with clang, AddressSanitizer and UBSan into build/asan (programs in
build/asan/bin), runs every test through ctest (the framework's once more with TITLES_NO_WIDE_ROUTINES=1) and
fuzzes each parser briefly from a fixed seed. JOBS=N limits the parallel jobs (the number of cores by default).
A single test: build/asan/tests/NAME --gtest_filter=Suite.Case (README.md).
EOF
    exit 0
    ;;
  "") ;;
  *)
    echo "test.sh: it takes no arguments but --help (it was given '$1')." >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
build=build/asan
# A folder that an older script configured with another compiler is made again from nothing.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
# -O1 with line tables (-g1): the sanitizers' usual level, and far quicker to build on a small CI machine. The
# libraries carry the fuzzer's coverage hooks, so that the fuzz targets come from the same objects as the tests.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 -DNDEBUG" \
  -DTITLES_SANITIZE=ON -DTITLES_FUZZ=ON -DTITLES_WERROR=ON
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# Leak checks stay on everywhere; only the blocks SDL leaves with its desktop bus and sound server libraries are
# excused.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 | tee "$build/ctest-summary.log"
# The framework's tests once more with its wide (AVX-512) drawing routines turned off, so that a processor that
# has them proves the plain routines every other processor runs too (a few seconds; the same run elsewhere).
TITLES_NO_WIDE_ROUTINES=1 ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 \
  -R '^framework_tests_[0-9]+$'
JOBS=$jobs FUZZ_BUILD="$build" scripts/fuzz-fixed.sh
# The test count last, as ctest gave it, for whoever reads the end of the log.
grep -E "tests passed" "$build/ctest-summary.log" | tail -n 1
