#!/usr/bin/env bash
# Instruction counts of the frame harness's fixtures under callgrind. Each fixture is run
# for K and 2K frames with collection limited to its frame(); the difference of the two
# totals, over K, is the cost of a steady frame without start-up. Reported per frame and
# per sprite, split into our own code, the C library and the GL driver.
#
#   bench/frame/callgrind.sh [BUILD_DIR] [K]      (defaults: build, 10)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-10}"
harness="$build/bench/frame/frame_harness"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# llvmpipe renders on the calling thread, so every instruction is seen and counts repeat.
export LP_NUM_THREADS=0

# "own libc driver" totals of one run.
count() {
  local fixture=$1 sprites=$2 frames=$3 out="$work/$1.$2.$3"
  valgrind --tool=callgrind --toggle-collect='*Fixture::frame*' --callgrind-out-file="$out" \
    "$harness" --fixture "$fixture" --sprites "$sprites" --frames "$frames" --quiet 2>/dev/null
  python3 "$here/callgrind_objects.py" "$out" frame_harness | awk '{printf "%s ", $2}'
}

printf "%-9s %7s %14s %14s %14s %12s\n" fixture sprites own/frame libc/frame driver/frame own/sprite
for sprites in 400 10000; do
  for fixture in floor renderer scene; do
    read -r own1 libc1 drv1 <<<"$(count "$fixture" "$sprites" "$k")"
    read -r own2 libc2 drv2 <<<"$(count "$fixture" "$sprites" $((2 * k)))"
    awk -v f="$fixture" -v s="$sprites" -v k="$k" -v o="$((own2 - own1))" \
      -v l="$((libc2 - libc1))" -v d="$((drv2 - drv1))" \
      'BEGIN { printf "%-9s %7d %14.0f %14.0f %14.0f %12.1f\n", f, s, o/k, l/k, d/k, o/k/s }'
  done
done
