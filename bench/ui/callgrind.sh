#!/usr/bin/env bash
# Instructions per steady frame of a gliding scroll list of 10 and 1000 items, under
# callgrind. Each size is run for K and 2K frames with collection limited to the frame
# loop; the difference of the two totals, over K, is one frame without start-up, split into
# our own code, the C library and the GL driver (as bench/frame/callgrind.sh does).
#
#   bench/ui/callgrind.sh [BUILD_DIR] [K]      (defaults: build, 20)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-20}"
bench="$build/bench/ui/scroll_list_frame"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS=0

count() {
  local items=$1 frames=$2 out="$work/$1.$2"
  valgrind --tool=callgrind --toggle-collect='*playListFrames*' --callgrind-out-file="$out" \
    "$bench" --items "$items" --frames "$frames" --quiet >/dev/null 2>&1
  python3 "$here/../frame/callgrind_objects.py" "$out" scroll_list_frame | awk '{printf "%s ", $2}'
}

printf "%-7s %14s %14s %14s\n" items own/frame libc/frame driver/frame
for items in 10 1000; do
  read -r own1 libc1 drv1 <<<"$(count "$items" "$k")"
  read -r own2 libc2 drv2 <<<"$(count "$items" $((2 * k)))"
  awk -v n="$items" -v k="$k" -v o="$((own2 - own1))" -v l="$((libc2 - libc1))" \
    -v d="$((drv2 - drv1))" 'BEGIN { printf "%-7d %14.0f %14.0f %14.0f\n", n, o/k, l/k, d/k }'
done
