#!/usr/bin/env bash
# Instructions of one steady frame of a frame benchmark under callgrind: the helper every
# callgrind script of the benchmarks counts with. The benchmark runs for K and 2K frames
# (--frames, --quiet) with collection limited to its frame loop; the difference of the two
# totals, over K, is one frame without start-up. Prints "own libc driver": our own code, the
# C library and everything else (the GL driver and its compiler). llvmpipe renders on the
# calling thread and Mesa's shader disk cache is off, so every instruction is seen and counts
# repeat. CALLGRIND_INSTR_ATSTART=no runs the start-up uninstrumented, for a benchmark that
# starts callgrind's instrumentation itself before its frame loop.
#
#   bench/support/callgrind_frame.sh BENCH FRAME_LOOP_FUNCTION K [BENCH_ARGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bench="$1"
loop="$2"
k="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
export SDL_AUDIODRIVER=dummy

# "own libc driver" totals of a run of that many frames.
total() {
  local frames=$1 out="$work/$1"
  shift
  valgrind --tool=callgrind --instr-atstart="${CALLGRIND_INSTR_ATSTART:-yes}" \
    --toggle-collect="*$loop*" --callgrind-out-file="$out" \
    "$bench" "$@" --frames "$frames" --quiet >/dev/null 2>&1
  python3 "$here/callgrind_objects.py" "$out" "$(basename "$bench")" | awk '{printf "%s ", $2}'
}

read -r own1 libc1 drv1 <<<"$(total "$k" "$@")"
read -r own2 libc2 drv2 <<<"$(total $((2 * k)) "$@")"
awk -v k="$k" -v o="$((own2 - own1))" -v l="$((libc2 - libc1))" -v d="$((drv2 - drv1))" \
  'BEGIN { printf "%.0f %.0f %.0f\n", o/k, l/k, d/k }'
