#!/usr/bin/env bash
# Instructions per steady frame of a gliding scroll list of 10 and 1000 items, under
# callgrind (bench/support/callgrind_frame.sh), split into our own code, the C library and
# the GL driver.
#
#   bench/ui/callgrind.sh [BUILD_DIR] [K]      (defaults: build, 20)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-20}"

printf "%-7s %14s %14s %14s\n" items own/frame libc/frame driver/frame
for items in 10 1000; do
  read -r own libc driver <<<"$("$here/../support/callgrind_frame.sh" \
    "$build/bench/ui/scroll_list_frame" playListFrames "$k" --items "$items")"
  printf "%-7d %14s %14s %14s\n" "$items" "$own" "$libc" "$driver"
done
