#!/usr/bin/env bash
# The frame-cost table: the tower's own instructions per steady frame (standing, and with a
# floor landing every 20 frames), the engine's own instructions per sprite, the engine's
# total over the hand-written GLES 2.0 floor, the peak RSS of a tower autoplay and the
# start-up work before the first tower frame. Counts come from callgrind on llvmpipe
# rendering on the calling thread, with Mesa's shader disk cache off, as differences of runs
# K frames apart. Without BUILD_DIR/CMakeCache.txt it configures that folder first; it builds
# what it runs unless TOVIRA_PREBUILT=1 (binaries kept from another revision, for comparison).
#
#   bench/perf_table.sh [BUILD_DIR] [K]      (defaults: build-perf, 10)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-perf}"
k="${2:-10}"
jobs="${TOVIRA_JOBS:-3}"
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
export SDL_AUDIODRIVER=dummy

if [[ "${TOVIRA_PREBUILT:-0}" != 1 ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVIRA_BUILD_BENCH=ON \
      >/dev/null
  fi
  cmake --build "$build" -j"$jobs" --target tower_frame frame_harness tovira >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
frame="$here/support/callgrind_frame.sh"
tower="$build/bench/game/tower_frame"
harness="$build/bench/frame/frame_harness"
tovira="$build/host/tovira"

# Own instructions of a tower frame: FLOORS [TOWER_ARGS...]
tower_own() {
  local floors=$1
  shift
  CALLGRIND_INSTR_ATSTART=no "$frame" "$tower" playTowerFrames "$@" --floors "$floors" |
    awk '{print $1}'
}

# "own libc driver" of a frame-harness fixture: FIXTURE SPRITES SIZE
fixture_counts() {
  local fixture=$1 sprites=$2 size=$3
  "$frame" "$harness" 'Fixture::frame' "$k" --fixture "$fixture" --sprites "$sprites" \
    --size "$size"
}

# Inclusive instructions of the functions whose names match PATTERN in a callgrind file.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v p="$2" '$0 ~ p { gsub(",", "", $1); if ($1 + 0 > best) best = $1 + 0 } END { print best + 0 }'
}

ratios() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "(x1 / x%.1f / x%.1f)", b/a, c/a }'; }

steady=() landing=()
for floors in 20 200 1000; do
  steady+=("$(tower_own "$floors" "$k")")
  # Landings every 20 frames need runs of at least 20 frames to differ by whole landings.
  landing+=("$(tower_own "$floors" $((k < 20 ? 40 : 4 * k)) --land-every 20)")
done

read -r sceneOwn _ _ <<<"$(fixture_counts scene 10000 32)"
read -r so sl sd <<<"$(fixture_counts scene 400 2)"
read -r fo fl fd <<<"$(fixture_counts floor 400 2)"

rss_of() {
  /usr/bin/time -f %M "$tovira" --tower --headless --virtual-clock --seed 1 --autoplay "$1" \
    --frames "$2" --data-dir "$work/data-$1" 2>&1 >/dev/null | tail -n 1
}
rss200="$(rss_of 200 40000)"

valgrind --tool=callgrind --callgrind-out-file="$work/start" "$tovira" --tower --headless \
  --virtual-clock --frames 1 --data-dir "$work/data-start" >/dev/null 2>&1
decode="$(inclusive "$work/start" 'eng::Image::decode')"
premultiply="$(inclusive "$work/start" 'premultiplyAlpha')"
pageUpload="$(inclusive "$work/start" 'eng::ImageAtlasPage::ImageAtlasPage')"

printf '| what | value |\n|---|---|\n'
printf '| tower, own instructions per steady frame, 20 / 200 / 1,000 floors | %s / %s / %s %s |\n' \
  "${steady[@]}" "$(ratios "${steady[@]}")"
printf '| same while a floor lands every 20 frames | %s / %s / %s %s |\n' \
  "${landing[@]}" "$(ratios "${landing[@]}")"
printf '| engine own instructions per visible sprite (scene fixture, 10,000 sprites) | %s |\n' \
  "$(awk -v o="$sceneOwn" 'BEGIN { printf "%.0f", o / 10000 }')"
printf '| total instructions per frame over the hand-written floor, 2-pixel sprites, 400 | %s |\n' \
  "$(awk -v s=$((so + sl + sd)) -v f=$((fo + fl + fd)) 'BEGIN { printf "%.2f", s / f }')"
printf '| peak RSS, tower autoplay of 200 floors | %s MB |\n' "$((rss200 / 1024))"
printf '| start-up before the first tower frame: decoding + premultiplying + empty page upload | %s + %s + %s |\n' \
  "$decode" "$premultiply" "$pageUpload"
