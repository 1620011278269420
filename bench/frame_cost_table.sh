#!/usr/bin/env bash
# The frame-cost table from the benchmarks of a build folder (built with the benchmarks; this
# script builds nothing): the main scene's own instructions per steady frame at 20, 200 and
# 1,000 floors, standing and with a floor landing every 20 frames; the engine's own
# instructions per sprite of the frame harness's scene fixture; its total over the
# hand-written batched GLES 2.0 floor with 2-pixel sprites; the peak RSS of a 300-floor
# autoplay of the main scene; and the image work before its first frame. Instruction counts
# come from callgrind (bench/support/callgrind_frame.sh: llvmpipe on the calling thread,
# Mesa's shader disk cache off, differences of runs K frames apart). The twelve measurements run
# side by side, so the table takes as long as its longest, the 12,000-frame autoplay.
#
#   bench/frame_cost_table.sh [BUILD_DIR] [K]      (defaults: build, 10)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
k="${2:-10}"
frame="$here/support/callgrind_frame.sh"
tower="$build/bench/game/tower_frame"
harness="$build/bench/frame/frame_harness"
tovira="$build/host/tovira"
for binary in "$tower" "$harness" "$tovira"; do
  if [[ ! -x "$binary" ]]; then
    echo "frame_cost_table: $binary is missing (build $build with the benchmarks first)" >&2
    exit 2
  fi
done
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
export SDL_AUDIODRIVER=dummy
assets="$here/../assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Own instructions of a main-scene frame: FLOORS FRAMES [TOWER_FRAME_ARGS...]
tower_own() {
  local floors=$1 frames=$2
  shift 2
  CALLGRIND_INSTR_ATSTART=no "$frame" "$tower" playTowerFrames "$frames" --floors "$floors" "$@" |
    awk '{print $1}'
}

# "own libc driver" of a frame-harness fixture: FIXTURE SPRITES SIZE
fixture_counts() {
  "$frame" "$harness" 'Fixture::frame' "$k" --fixture "$1" --sprites "$2" --size "$3"
}

# The most inclusive instructions of a function whose name matches PATTERN in a callgrind file.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v p="$2" '$0 ~ p { gsub(",", "", $1); if ($1 + 0 > best) best = $1 + 0 }
                   END { print best + 0 }'
}

ratios() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "x1 / x%.2f / x%.2f", b/a, c/a }'; }

# Every measurement runs at once, each into its own file (callgrind counts and the peak RSS
# do not depend on what else the machine does); the table waits for them all and stops at the
# first that failed.
pids=()
for floors in 20 200 1000; do
  tower_own "$floors" "$k" >"$work/steady-$floors" &
  pids+=("$!")
  # Longer runs, a whole number of landings apart.
  tower_own "$floors" $(((4 * k + 19) / 20 * 20)) --land-every 20 >"$work/landing-$floors" &
  pids+=("$!")
done
fixture_counts scene 10000 32 >"$work/scene-10000" &
pids+=("$!")
fixture_counts scene 400 2 >"$work/scene-400" &
pids+=("$!")
fixture_counts floor 400 2 >"$work/floor-400" &
pids+=("$!")

# About 38 frames a perfect floor: 12,000 frames reach 300 floors and then a miss.
/usr/bin/time -o "$work/rss" -f %M "$tovira" --assets "$assets" --headless --virtual-clock \
  --seed 1 --scene 21 --autoplay 300 --frames 12000 --data-dir "$work/autoplay" \
  >/dev/null 2>&1 &
pids+=("$!")

valgrind --tool=callgrind --callgrind-out-file="$work/start" "$tovira" --assets "$assets" \
  --headless --virtual-clock --scene 21 --frames 1 --data-dir "$work/start-data" \
  >/dev/null 2>&1 &
pids+=("$!")
for pid in "${pids[@]}"; do wait "$pid"; done

steady=() landing=()
for floors in 20 200 1000; do
  steady+=("$(cat "$work/steady-$floors")")
  landing+=("$(cat "$work/landing-$floors")")
done
read -r sceneOwn _ _ <"$work/scene-10000"
read -r so sl sd <"$work/scene-400"
read -r fo fl fd <"$work/floor-400"
rss="$(tail -n 1 "$work/rss")"
decode="$(inclusive "$work/start" 'eng::Image::decode')"
premultiply="$(inclusive "$work/start" 'eng::Image::premultiplyAlpha')"
pageUpload="$(inclusive "$work/start" 'eng::ImageAtlasPage::ImageAtlasPage')"

printf '| what | value | aim |\n|---|---|---|\n'
printf '| main scene, own instructions per steady frame, 20 / 200 / 1,000 floors | %s / %s / %s (%s) | 200 and 1,000 within +10 %% of 20 |\n' \
  "${steady[@]}" "$(ratios "${steady[@]}")"
printf '| same while a floor lands every 20 frames | %s / %s / %s (%s) | within +10 %% of 20 floors |\n' \
  "${landing[@]}" "$(ratios "${landing[@]}")"
printf '| engine own instructions per visible sprite (scene fixture, 10,000 sprites) | %s | <= 200 |\n' \
  "$(awk -v o="$sceneOwn" 'BEGIN { printf "%.0f", o / 10000 }')"
printf '| total instructions per frame over the hand-written batched floor, 2-pixel sprites, 400 | %s | <= 1.05 |\n' \
  "$(awk -v s=$((so + sl + sd)) -v f=$((fo + fl + fd)) 'BEGIN { printf "%.2f", s / f }')"
printf '| peak RSS, 300-floor autoplay of the main scene | %s MB | <= 120 MB |\n' "$((rss / 1024))"
printf '| start-up before the first main-scene frame: decoding + premultiplying + empty page upload | %s + %s + %s | no copy and premultiply again |\n' \
  "$decode" "$premultiply" "$pageUpload"
