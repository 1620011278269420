#!/usr/bin/env bash
# Instructions per steady frame of the tower test screen with 20 and 200 floors, under
# callgrind. Each height is run for K and 2K frames with collection limited to the frame
# loop; the difference of the two totals, over K, is one frame without start-up, split into
# our own code, the C library and the GL driver (as bench/frame/callgrind.sh does).
#
#   bench/game/callgrind.sh [BUILD_DIR] [K]      (defaults: build, 10)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-10}"
bench="$build/bench/game/tower_frame"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy

count() {
  local floors=$1 frames=$2 out="$work/$1.$2"
  valgrind --tool=callgrind --toggle-collect='*playTowerFrames*' --callgrind-out-file="$out" \
    "$bench" --floors "$floors" --frames "$frames" --quiet >/dev/null 2>&1
  python3 "$here/../frame/callgrind_objects.py" "$out" tower_frame | awk '{printf "%s ", $2}'
}

printf "%-7s %14s %14s %14s\n" floors own/frame libc/frame driver/frame
for floors in 20 200; do
  read -r own1 libc1 drv1 <<<"$(count "$floors" "$k")"
  read -r own2 libc2 drv2 <<<"$(count "$floors" $((2 * k)))"
  awk -v f="$floors" -v k="$k" -v o="$((own2 - own1))" -v l="$((libc2 - libc1))" \
    -v d="$((drv2 - drv1))" 'BEGIN { printf "%-7d %14.0f %14.0f %14.0f\n", f, o/k, l/k, d/k }'
done
