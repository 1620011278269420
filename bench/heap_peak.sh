#!/usr/bin/env bash
# The heap of a headless autoplay of the main scene at its highest, by owner: runs the game
# under heaptrack (slower: a few minutes for the defaults) and charges every allocation live at
# the peak to the innermost call of our own code (bench/support/heap_owners.py).
#
#   bench/heap_peak.sh [BUILD_DIR] [FLOORS] [FRAMES]      (defaults: build, 300, 1500)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in heaptrack heaptrack_print; do
  command -v "$tool" >/dev/null || { echo "heap_peak: $tool is not installed" >&2; exit 2; }
done
# shellcheck source=support/autoplay_preamble.sh
source "$here/support/autoplay_preamble.sh" heap_peak 1500 "$@"

heaptrack -o "$work/heap" "${autoplay[@]}" >/dev/null 2>&1
heaptrack_print "$work"/heap.* --flamegraph-cost-type peak -F "$work/stacks" >/dev/null 2>&1
python3 "$here/support/heap_owners.py" "$work/stacks" 16
