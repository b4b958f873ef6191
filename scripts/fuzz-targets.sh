#!/usr/bin/env bash
# Runs every libFuzzer target on its seeds and its committed corpus (fuzz/corpus/<target>), up to JOBS at a time,
# with the libFuzzer options given to it, and fails when one finds a crash, a leak, a hang or a broken promise.
# scripts/fuzz-fixed.sh (the test command's step) and scripts/fuzz-briefly.sh (exploration) call it; on its own it
# does nothing useful.
# FUZZ_BUILD names a build folder configured with TITLES_FUZZ; without it the targets are built alone with clang into
# build/fuzz. Where "@RUNS+N" stands among the options, it becomes -runs=<the target's seeds and corpus files + N>, so
# that every target tries N inputs of its own beyond those it was given. FUZZ_RUNNER, a command put before each
# target's (such as "setarch -R"), may be empty. What a run found stays in <build>/fuzz/session/<target>/ (crash-*,
# and the log).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
build=${FUZZ_BUILD:-}
if [ -z "$build" ]; then
  build=build/fuzz
  # -O1 with line tables only: quick to build, and a finding still names its lines.
  # Warnings are errors here too (TITLES_WERROR=OFF in the environment turns that off).
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DTITLES_FUZZ=ON \
    -DBUILD_TESTING=OFF -DTITLES_BENCH=OFF -DTITLES_WERROR="${TITLES_WERROR:-ON}"
fi
cmake --build "$build" -j "$jobs" --target fuzz_targets
root=$PWD
# Targets that write each input to a file run many times faster in memory (no disc syncs).
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
out=$root/$build/fuzz
rm -rf "$out/seeds"
"$out/fuzz_write_seeds" "$out/seeds" > /dev/null
rm -rf "$out/session"
mkdir -p "$out/session"

run_target() {
  local name=$1 work=$out/session/$1
  mkdir -p "$work/new"
  local inputs=("$work/new" "$out/seeds/$name")
  [ -d "$root/fuzz/corpus/$name" ] && inputs+=("$root/fuzz/corpus/$name")
  local options=() option
  for option in $FUZZ_OPTIONS; do
    if [[ $option == @RUNS+* ]]; then
      local given
      given=$(find "${inputs[@]}" -type f | wc -l)
      option=-runs=$((given + ${option#@RUNS+}))
    fi
    options+=("$option")
  done
  # -reload=0: the corpus is read once, never again on a timer, so that time plays no part in what is tried.
  if $FUZZ_RUNNER "$out/fuzz_$name" "${options[@]}" -reload=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" \
      "${inputs[@]}" > "$work/log" 2>&1; then
    echo ok > "$work/result"
  else
    echo failed > "$work/result"
  fi
}
export -f run_target
export out root FUZZ_OPTIONS FUZZ_RUNNER=${FUZZ_RUNNER:-}

targets=$(cd "$out" && ls fuzz_* | grep -v '^fuzz_write_seeds$' | sed 's/^fuzz_//')
echo "Fuzzing $(echo "$targets" | wc -l) targets ($FUZZ_OPTIONS), $jobs at a time"
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'run_target {}'

passed=0
failed=0
for name in $targets; do
  if [ "$(cat "$out/session/$name/result" 2>/dev/null)" = ok ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz_$name found a fault ($build/fuzz/session/$name):"
    tail -n 40 "$out/session/$name/log"
  fi
done
echo "Fuzzing: $passed targets passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  echo "Mend each fault, then keep its input in fuzz/corpus/<target>/ (fuzz/README.md) so that every run tries it."
fi
[ "$failed" -eq 0 ]
