#!/usr/bin/env bash
# Runs every libFuzzer target on its seeds and its committed corpus (fuzz/corpus/<target>), up to JOBS at a time,
# with the libFuzzer options given to it, and fails when one finds a crash, a leak, a hang or a broken promise.
# scripts/fuzz-fixed.sh (the test command's step) and scripts/fuzz-briefly.sh (exploration) call it; on its own it
# does nothing useful.
# FUZZ_BUILD names a build folder configured with TITLES_FUZZ (its path absolute, or from the checkout's top); without
# it the targets are built alone with clang into build/fuzz. FUZZ_TARGETS, when given, names the targets to run
# (separated by blanks, without "fuzz_"); all of them otherwise. Where "@RUNS+N" stands among the options, it becomes
# -runs=<the target's seeds and corpus files + N>, so that every target tries N inputs of its own beyond those it was
# given. FUZZ_RUNNER, a command put before each target's (such as "setarch -R"), may be empty. What a run found stays
# in <build>/fuzz/session/<target>/ (crash-*, new inputs in new/, and the log).
# A target gets its seeds and corpus as a list of files in the order of their paths, never as folders: libFuzzer
# takes a folder's files in the order the file system lists them (ext4 by a hash of each name, tmpfs newest first),
# shuffles them with its seed and sorts them by size, so that files of one size would keep the folder's order, and
# what it tried would hang on where the checkout lies.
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
case $build in
  /*) out=$build/fuzz ;;
  *) out=$root/$build/fuzz ;;
esac
rm -rf "$out/seeds"
"$out/fuzz_write_seeds" "$out/seeds" > /dev/null
rm -rf "$out/session"
mkdir -p "$out/session"

run_target() {
  local name=$1 work=$out/session/$1
  mkdir -p "$work/new"
  local folders=("$out/seeds/$name") folder
  [ -d "$root/fuzz/corpus/$name" ] && folders+=("$root/fuzz/corpus/$name")
  for folder in "${folders[@]}"; do
    [ -d "$folder" ] && find "$folder" -type f -print0 | LC_ALL=C sort -z
  done > "$work/inputs"
  local given listed
  given=$(tr -cd '\0' < "$work/inputs" | wc -c)
  listed=$(tr '\0' , < "$work/inputs")
  # libFuzzer's list parts its files at commas.
  if [ "$(tr -cd , <<< "$listed" | wc -c)" -ne "$given" ]; then
    echo "A seed or corpus file of $name has a comma in its path, which the list of files given to the target cannot hold:" \
      > "$work/log"
    tr '\0' '\n' < "$work/inputs" | grep , >> "$work/log"
    echo failed > "$work/result"
    return
  fi
  printf '%s' "${listed%,}" > "$work/seed_inputs"
  local options=() option
  for option in $FUZZ_OPTIONS; do
    [[ $option == @RUNS+* ]] && option=-runs=$((given + ${option#@RUNS+}))
    options+=("$option")
  done
  # An empty list is refused by libFuzzer: a target without seeds starts from nothing.
  [ "$given" -gt 0 ] && options+=("-seed_inputs=@$work/seed_inputs")
  # -reload=0: the corpus is read once, never again on a timer, so that time plays no part in what is tried. The
  # folder new/, empty at the start, takes the inputs the run adds.
  if $FUZZ_RUNNER "$out/fuzz_$name" "${options[@]}" -reload=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" \
      "$work/new" > "$work/log" 2>&1; then
    echo ok > "$work/result"
  else
    echo failed > "$work/result"
  fi
}
export -f run_target
export out root FUZZ_OPTIONS FUZZ_RUNNER=${FUZZ_RUNNER:-}

targets=$(cd "$out" && ls fuzz_* | grep -v '^fuzz_write_seeds$' | sed 's/^fuzz_//')
if [ -n "${FUZZ_TARGETS:-}" ]; then
  for name in $FUZZ_TARGETS; do
    if ! grep -qxF -- "$name" <<< "$targets"; then
      echo "No fuzz target $name in $build/fuzz"
      exit 1
    fi
  done
  targets=$(tr -s ' \t' '\n' <<< "$FUZZ_TARGETS" | sed '/^$/d')
fi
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
