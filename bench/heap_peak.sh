#!/usr/bin/env bash
# The heap of a headless autoplay of the main scene at its highest, by owner: runs the game
# under heaptrack (slower: a few minutes for the defaults) and charges every allocation live at
# the peak to the innermost call of our own code (bench/support/heap_owners.py).
#
#   bench/heap_peak.sh [BUILD_DIR] [FLOORS] [FRAMES]      (defaults: build, 300, 1500)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
floors="${2:-300}"
frames="${3:-1500}"
tovira="$build/host/tovira"
for tool in heaptrack heaptrack_print; do
  command -v "$tool" >/dev/null || { echo "heap_peak: $tool is not installed" >&2; exit 2; }
done
if [[ ! -x "$tovira" ]]; then
  echo "heap_peak: $tovira is missing (build $build first)" >&2
  exit 2
fi
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

heaptrack -o "$work/heap" "$tovira" --assets "$here/../assets" --headless --virtual-clock \
  --seed 1 --scene 21 --autoplay "$floors" --frames "$frames" --data-dir "$work/data" \
  >/dev/null 2>&1
heaptrack_print "$work"/heap.* --flamegraph-cost-type peak -F "$work/stacks" >/dev/null 2>&1
python3 "$here/support/heap_owners.py" "$work/stacks" 16
