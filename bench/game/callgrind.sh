#!/usr/bin/env bash
# Instructions per steady frame of the main scene with 20, 200 and 1,000 floors, under
# callgrind (bench/support/callgrind_frame.sh), split into our own code, the C library and
# the GL driver. Extra arguments go to tower_frame (e.g. --land-every 20, with K of at
# least 20 so that the two runs differ by whole landings).
#
#   bench/game/callgrind.sh [BUILD_DIR] [K] [TOWER_FRAME_ARGS...]      (defaults: build, 10)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-10}"
shift $(($# < 2 ? $# : 2))
# The stack is built uninstrumented; tower_frame starts instrumentation before its frames.
export CALLGRIND_INSTR_ATSTART=no

printf "%-7s %14s %14s %14s\n" floors own/frame libc/frame driver/frame
for floors in 20 200 1000; do
  read -r own libc driver <<<"$("$here/../support/callgrind_frame.sh" \
    "$build/bench/game/tower_frame" playTowerFrames "$k" --floors "$floors" "$@")"
  printf "%-7d %14s %14s %14s\n" "$floors" "$own" "$libc" "$driver"
done
