#!/usr/bin/env bash
# fresh_display_pairs.sh: one benchmark of windows beside its toolkit peer, each run in a display server
# of its own. Both sides make and remove native windows, and an X server keeps what a client leaves
# behind (the toolkit's colormaps, for one), so two benchmarks sharing a server would each pay for the
# other's leftovers and their ratio would depend on their order. Here every run starts its own Xvfb
# (with openbox when WM=openbox), the pairs alternate which side goes first, and the medians of the
# pairs' real times and their ratio are printed.
#
#   bench/views/fresh_display_pairs.sh BENCH_PROGRAM OURS PEER
#   e.g. bench/views/fresh_display_pairs.sh build/bench/vorl_bench_views \
#            BM_RecreateAfterAStyleChange BM_ToolkitRemoveAndAddToDesktop
# PAIRS (default 9) pairs of runs, each benchmark run for MIN_TIME seconds (default 0.5).
set -euo pipefail

if [ $# -ne 3 ]; then
    sed -n '2,13p' "$0" >&2
    exit 2
fi
program=$1
ours=$2
peer=$3
pairs=${PAIRS:-9}
min_time=${MIN_TIME:-0.5}
wm=${WM:-}

# One benchmark in a new Xvfb; prints its real time per iteration in microseconds.
run_alone() {
    local name=$1
    xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -c '
        wm_pid=""
        if [ -n "$3" ]; then "$3" >/dev/null 2>&1 & wm_pid=$!; sleep 1; fi
        "$0" --benchmark_filter="^$1\$" --benchmark_min_time="$2" --benchmark_format=csv 2>/dev/null
        status=$?
        if [ -n "$wm_pid" ]; then kill "$wm_pid"; fi
        exit $status' "$program" "$name" "$min_time" "$wm" |
        awk -F, -v name="\"$name\"" '$1 == name { printf "%.1f\n", ($5 == "ms" ? $3 * 1000 : $5 == "ns" ? $3 / 1000 : $3) }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours_times=()
peer_times=()
for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
        ours_times+=("$(run_alone "$ours")")
        peer_times+=("$(run_alone "$peer")")
    else
        peer_times+=("$(run_alone "$peer")")
        ours_times+=("$(run_alone "$ours")")
    fi
    echo "pair $((i + 1)): $ours ${ours_times[-1]} us, $peer ${peer_times[-1]} us" >&2
done
ours_median=$(printf '%s\n' "${ours_times[@]}" | median)
peer_median=$(printf '%s\n' "${peer_times[@]}" | median)
echo "$ours median $ours_median us"
echo "$peer median $peer_median us"
awk -v a="$ours_median" -v b="$peer_median" 'BEGIN { printf "ratio %.2f\n", a / b }'
