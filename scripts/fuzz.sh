#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them. Fails on any finding.
#
#   scripts/fuzz.sh        # the brief run of the test command: fixed seeds
#                          # and a fixed number of runs, so that the same
#                          # commit always gives the same result
#   scripts/fuzz.sh 600    # ten random minutes per target
#
# Every run first replays the target's seeds (fuzz/seeds/<target>/) and
# every input that ever found something (fuzz/found/<target>/). A random
# run also keeps its corpus in build/fuzz/corpus/ and saves what it finds
# in fuzz/found/<target>/, to be checked in with the fix; it prints each
# target's executions per second and coverage.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VARNEL_ROOT"
seconds="${1:-}"

varnel_ensure_packages
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The brief run's executions per target: about fifteen seconds each here.
declare -A brief_runs=([read_lines]=160000 [text]=480000 [shown_text]=150000 [commands]=5000)

# A brief run is the same every time only without address randomisation
# (the fuzzer learns from the values compared, pointers among them) and
# without the fuzzer's timed rereading of its corpus.
fixed=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed=(setarch "$(uname -m)" -R); fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/varnel-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

for target in read_lines text shown_text commands; do
  inputs=("$VARNEL_ROOT/fuzz/seeds/$target")
  [ -d "fuzz/found/$target" ] && inputs+=("$VARNEL_ROOT/fuzz/found/$target")
  log="$VARNEL_BUILD/fuzz/$target.log"
  if [ -z "$seconds" ]; then
    # A corpus of its own for each brief run: what an earlier run added
    # would make this one take other paths.
    corpus="$scratch/$target"
    findings="$VARNEL_BUILD/fuzz/findings/$target"
    options=(-seed=1 -runs="${brief_runs[$target]}" -reload=0)
    what="${brief_runs[$target]} runs from seed 1"
  else
    corpus="$VARNEL_BUILD/fuzz/corpus/$target"
    findings="$VARNEL_ROOT/fuzz/found/$target"
    options=(-max_total_time="$seconds")
    what="$seconds s"
  fi
  mkdir -p "$corpus" "$findings"
  run=("$VARNEL_BUILD/fuzz/fuzz/fuzz_$target")
  [ -z "$seconds" ] && run=("${fixed[@]}" "${run[@]}")
  # Run from one folder whatever the clone's: the command target's file
  # dialogs start in the current directory, whose name the fuzzer would
  # otherwise learn from, taking other paths in another clone.
  if ! (cd / && "${run[@]}" "${options[@]}" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${inputs[@]}") >"$log" 2>&1; then
    tail -40 "$log"
    varnel_log "fuzz_$target found a failure: see $findings and $log"
    exit 1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')"
  took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo 0)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
  varnel_log "fuzz_$target: $runs runs ($what) in ${took:-0} s, $cov, no finding"
done
