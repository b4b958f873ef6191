#!/usr/bin/env bash
# The test command's fuzz step (scripts/fuzz-fixed.sh) gives one commit one verdict on every machine, whatever order
# the checkout's folders list their files in: two copies of the checkout's scripts and of a target's committed
# corpus, whose folders list the same files in opposite orders, are fuzzed from the same build, and both runs end
# with the same coverage, features and corpus, keep the same new inputs and give the same verdict. The first copy
# reaches the build by a path from its top, the second by an absolute one.
# Arguments: the source folder, the build folder (configured with TITLES_FUZZ), the target.
# It runs the build's fuzz step, so it rewrites the build's fuzz/seeds and fuzz/session: run it alone.
set -euo pipefail
source=$1
build=$2
target=$3
skip=77

# tmpfs lists a folder newest first, so two copies made in opposite orders list their files in opposite orders.
shm=/dev/shm
if [ "$(stat -f -c %T "$shm" 2> /dev/null)" != tmpfs ] || [ ! -w "$shm" ]; then
  echo "No tmpfs to make copies in ($shm)"
  exit $skip
fi
scratch=$(mktemp -d "$shm/fuzz-order-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A copy of the checkout's fuzz scripts and of the target's corpus, the corpus's files made in the order of their
# names, or in the reverse order with -r.
copy_checkout() {
  local checkout=$1
  shift
  mkdir -p "$checkout/scripts" "$checkout/fuzz/corpus/$target"
  cp "$source"/scripts/fuzz-*.sh "$checkout/scripts/"
  local file
  (cd "$source/fuzz/corpus/$target" && find . -type f -printf '%P\n' | LC_ALL=C sort "$@") |
    while IFS= read -r file; do cp "$source/fuzz/corpus/$target/$file" "$checkout/fuzz/corpus/$target/$file"; done
}
copy_checkout "$scratch/a"
copy_checkout "$scratch/b" -r
ln -s "$build" "$scratch/a/build"
if [ "$(ls -U "$scratch/a/fuzz/corpus/$target")" = "$(ls -U "$scratch/b/fuzz/corpus/$target")" ]; then
  echo "The two copies list their files in one order: this file system proves nothing here"
  exit $skip
fi

# The run's verdict, the end of its log without the figures of time and memory, and the new inputs it kept.
fuzz() {
  local checkout=$1 build_path=$2 status=0
  FUZZ_BUILD=$build_path FUZZ_TARGETS=$target JOBS=1 "$checkout/scripts/fuzz-fixed.sh" > "$checkout/output" 2>&1 ||
    status=$?
  echo "status $status"
  tail -n 1 "$checkout/output"
  local session=$build/fuzz/session/$target
  grep -E '^#[0-9]+[[:space:]]+DONE' "$session/log" | sed -E 's/ (exec\/s|rss): [^ ]*//g' || echo "no DONE line"
  find "$session/new" -type f -printf '%f\n' 2> /dev/null | LC_ALL=C sort
}
fuzz "$scratch/a" build > "$scratch/a.result"
fuzz "$scratch/b" "$build" > "$scratch/b.result"

if ! grep -qx "status 0" "$scratch/a.result"; then
  echo "The fuzz step failed:"
  tail -n 40 "$scratch/a/output"
  exit 1
fi
if ! cmp -s "$scratch/a.result" "$scratch/b.result"; then
  echo "The runs differ: the files listed in another order gave other inputs (or a verdict of their own)"
  diff -u "$scratch/a.result" "$scratch/b.result" | head -n 24
  tail -n 20 "$scratch/b/output"
  exit 1
fi
echo "Both runs: $(sed -n 2,3p "$scratch/a.result" | tr '\n' ' ')"
