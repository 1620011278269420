# shellcheck shell=bash
# The start the memory scripts share, sourced after `set -euo pipefail`:
#
#   source "$here/support/autoplay_preamble.sh" NAME DEFAULT_FRAMES "$@"
#
# NAME heads the script's messages; "$@" is the script's [BUILD_DIR] [FLOORS] [FRAMES]
# (defaults: build, 300, DEFAULT_FRAMES). Sets build, floors, frames and tovira, fails with
# status 2 when the game is not built, makes a work folder removed on exit, and leaves in
# `autoplay` the command line of the headless autoplay of the main scene (the virtual clock,
# seed 1, its records under $work/data), as the frame-cost table runs it.
preamble_name="$1"
build="${3:-build}"
floors="${4:-300}"
frames="${5:-$2}"
tovira="$build/host/tovira"
if [[ ! -x "$tovira" ]]; then
  echo "$preamble_name: $tovira is missing (build $build first)" >&2
  exit 2
fi
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2034 # for the script that sources this
autoplay=("$tovira" --assets "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/assets" --headless
  --virtual-clock --seed 1 --scene 21 --autoplay "$floors" --frames "$frames"
  --data-dir "$work/data")
