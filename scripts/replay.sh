#!/usr/bin/env bash
# Replays random user sessions on both control bodies: natively on the
# memory body, then under Wine on the real controls, which compares them.
#   scripts/replay.sh 17                 # seed 17: both records side by side
#   scripts/replay.sh --seeds 5000       # a long run: seeds 1..5000
#   scripts/replay.sh --seeds 5000 --first 10001 --steps 60
# A seed's side-by-side view prints every step's record once when the bodies
# agree on it, and both records, field by field, from where they differ.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VARNEL_ROOT"

seeds=1
first=""
steps="${VARNEL_REPLAY_STEPS:-40}"
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --steps) steps="$2"; shift 2 ;;
    [0-9]*) first="$1"; shift ;;
    *) echo "usage: scripts/replay.sh <seed> | --seeds N [--first F] [--steps S]" >&2; exit 2 ;;
  esac
done
single=0
if [ -z "$first" ]; then first=1; elif [ "$seeds" = 1 ]; then single=1; fi

varnel_ensure_packages
cmake --preset native >/dev/null
cmake --build --preset native >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null

export VARNEL_REPLAY_DIR="$VARNEL_BUILD/replay-by-hand"
export VARNEL_REPLAY_FIRST="$first" VARNEL_REPLAY_SEEDS="$seeds" VARNEL_REPLAY_STEPS="$steps"
rm -rf "$VARNEL_REPLAY_DIR"
mkdir -p "$VARNEL_REPLAY_DIR"

varnel_log "seeds $first..$((first + seeds - 1)) on the memory body"
"$VARNEL_BUILD/native/tests/varnel_tests" --gtest_filter='Replay.*' >"$VARNEL_REPLAY_DIR/memory.log" 2>&1 || {
  tail -20 "$VARNEL_REPLAY_DIR/memory.log"; exit 1; }
varnel_start_display
varnel_start_wine
varnel_log "the same seeds on the real controls under Wine"
status=0
# Far longer than a run takes (about a minute per hundred seeds of 40
# steps): the driver fails a step that hangs long before.
limit=$((600 + seeds * steps / 4))
# Each record printed as it is made: a run that ends early shows where.
VARNEL_REPLAY_PRINT=1 timeout "$limit" wine "$VARNEL_BUILD/windows/tests/varnel_tests.exe" --gtest_filter='Replay.*' \
  >"$VARNEL_REPLAY_DIR/win32.log" 2>&1 || status=$?
[ "$status" = 124 ] && varnel_log "the replay under Wine did not end within $limit s"
grep -a -v '^seed ' "$VARNEL_REPLAY_DIR/win32.log" | grep -a -E "replayed|compared|differ at|went on|waited too long" || true
if ! grep -a -q '^replayed ' "$VARNEL_REPLAY_DIR/win32.log"; then
  last="$(grep -a '^seed ' "$VARNEL_REPLAY_DIR/win32.log" | tail -1 | sed 's/ | .*//')"
  varnel_log "the run under Wine ended early (status $status) after: ${last:-no step}"
  grep -a -i -A4 'X Error' "$VARNEL_REPLAY_DIR/win32.log" | head -5 || true
fi

if [ "$single" = 1 ]; then
  # Step by step: one line while the bodies agree, then each field that
  # differs, memory body first.
  awk -F' [|] ' '
    NR == FNR { if (FNR > 1) mem[$1] = $0; next }
    FNR > 1 {
      key = $1
      if (!(key in mem)) { print key ": only on the real controls"; next }
      if (mem[key] == $0) { print key ": same"; next }
      print key ":"
      n = split(mem[key], m, / [|] /); split($0, w, / [|] /)
      for (i = 2; i <= n; i++) if (m[i] != w[i]) { print "  memory: " m[i]; print "  win32:  " w[i] }
    }' "$VARNEL_REPLAY_DIR/memory.txt" "$VARNEL_REPLAY_DIR/win32.txt"
fi
exit "$status"
