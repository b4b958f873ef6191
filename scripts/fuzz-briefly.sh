#!/usr/bin/env bash
# Exploration before a stop: every target for FUZZ_SECONDS (60 by default) from a fresh seed, so that each run tries
# inputs no earlier run did. What it finds is mended, and its input kept in fuzz/corpus/<target>/ so that the test
# command's fixed run (scripts/fuzz-fixed.sh) tries it from then on. Each target's log names the seed it drew
# ("INFO: Seed: N"), which repeats the run with -seed=N.
# FUZZ_BUILD, FUZZ_TARGETS and JOBS as for scripts/fuzz-targets.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
FUZZ_OPTIONS="-max_total_time=$seconds" exec scripts/fuzz-targets.sh
