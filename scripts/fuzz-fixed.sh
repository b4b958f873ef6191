#!/usr/bin/env bash
# The test command's fuzzing: every target from one fixed seed (FUZZ_SEED, 1 by default) for a fixed number of
# inputs beyond its seeds and committed corpus (FUZZ_INPUTS, 3000 by default), never for a time, so that one commit
# gives one verdict on every machine. Exploration with fresh seeds is scripts/fuzz-briefly.sh.
# A seed alone does not make the inputs tried the same from run to run: the fuzzer also takes values the code compares
# (pointers among them) into its next inputs, and hash tables keyed on addresses visit their entries in another order
# each run. So comparisons are not traced (-use_cmp=0, -use_memmem=0) and the addresses are made the same each run
# (setarch -R), where the machine allows it; otherwise the run says so. The seeds and corpus go to each target in the
# order of their names, whatever order the checkout's file system lists them in (scripts/fuzz-targets.sh).
# FUZZ_BUILD, FUZZ_TARGETS and JOBS as for scripts/fuzz-targets.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${FUZZ_SEED:-1}
inputs=${FUZZ_INPUTS:-3000}
if setarch "$(uname -m)" -R true 2> /dev/null; then
  export FUZZ_RUNNER="setarch $(uname -m) -R"
else
  echo "Fuzzing with the addresses of each run laid out anew: this machine refuses to keep them (setarch -R)"
  export FUZZ_RUNNER=""
fi
FUZZ_OPTIONS="-seed=$seed -use_cmp=0 -use_memmem=0 @RUNS+$inputs" exec scripts/fuzz-targets.sh
