#!/usr/bin/env bash
# Peak resident memory of a headless autoplay of the main scene, and what it is made of.
# Runs the game as the frame-cost table does (300 floors, 12,000 frames on the virtual clock,
# the GL driver with its own thread count unless LP_NUM_THREADS is set), prints the peak
# that /usr/bin/time saw, then the mappings of the largest snapshot of /proc/PID/smaps taken
# while it ran (sampled every 50 ms): anonymous memory (our heap and the driver's) apart from
# mapped files (the driver's code above all).
#
#   bench/rss_peak.sh [BUILD_DIR] [FLOORS] [FRAMES]      (defaults: build, 300, 12000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=support/autoplay_preamble.sh
source "$here/support/autoplay_preamble.sh" rss_peak 12000 "$@"

/usr/bin/time -f %M -o "$work/peak" "${autoplay[@]}" >/dev/null 2>&1 &
timer=$!
game=""
while [[ -z "$game" ]] && kill -0 "$timer" 2>/dev/null; do
  game="$(pgrep -P "$timer" || true)"
done
# Each sample is summed from the copy itself: a copy taken while the game exits is partial.
best=0
while [[ -n "$game" ]] && kill -0 "$game" 2>/dev/null; do
  if cp "/proc/$game/smaps" "$work/sample" 2>/dev/null; then
    rss="$(awk '/^Rss:/ { sum += $2 } END { print sum + 0 }' "$work/sample")"
    if ((rss > best)); then
      mv "$work/sample" "$work/smaps"
      best=$rss
    fi
  fi
  sleep 0.05
done
wait "$timer"
echo "peak RSS $(($(cat "$work/peak") / 1024)) MB ($(cat "$work/peak") KB)"
[[ -s "$work/smaps" ]] && python3 "$here/support/smaps_summary.py" "$work/smaps" 16
