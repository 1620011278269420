#!/usr/bin/env bash
# Instruction counts of the frame harness's fixtures per steady frame under callgrind
# (bench/support/callgrind_frame.sh), per frame and per sprite, split into our own code, the
# C library and the GL driver.
#
#   bench/frame/callgrind.sh [BUILD_DIR] [K] [SIZE]      (defaults: build, 10, 32 pixels)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-10}"
size="${3:-32}"

printf "%-9s %7s %14s %14s %14s %12s\n" fixture sprites own/frame libc/frame driver/frame own/sprite
for sprites in 400 10000; do
  for fixture in floor renderer scene; do
    read -r own libc driver <<<"$("$here/../support/callgrind_frame.sh" \
      "$build/bench/frame/frame_harness" 'Fixture::frame' "$k" \
      --fixture "$fixture" --sprites "$sprites" --size "$size")"
    awk -v f="$fixture" -v s="$sprites" -v o="$own" -v l="$libc" -v d="$driver" \
      'BEGIN { printf "%-9s %7d %14.0f %14.0f %14.0f %12.1f\n", f, s, o, l, d, o/s }'
  done
done
