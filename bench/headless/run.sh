#!/usr/bin/env bash
# The whole process of a headless autoplay battle, launch to exit: the median (and the least)
# wall and processor time of N runs, each with a fresh data folder. The default song is the
# densest hard chart (most notes a second); the report is written so the run ends with it.
#   bench/headless/run.sh [BEATCLASH] [SONG] [N]
# e.g. bench/headless/run.sh build/src/app/beatclash hailstorm 21
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/build/src/app/beatclash}" song="${2:-hailstorm}" runs="${3:-21}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
walls=() cpus=()
for i in $(seq "$runs"); do
    rm -rf "$work/data"
    mkdir -p "$work/data"
    # The shell's own clock and the children's times from `times`: nothing is started to read them.
    before=$EPOCHREALTIME
    "$game" --headless --seed 7 --now 2026-06-01T12:00:00 --data-dir "$work/data" --play "$song" \
        --difficulty hard --autoplay --fps 60 --report "$work/data/report.json" > /dev/null 2>&1
    after=$EPOCHREALTIME
    walls+=("$(echo "($after - $before) * 1000" | bc -l)")
    # User and system time of all children so far, e.g. "0m1.250s 0m0.300s".
    times > "$work/times"
    read -r user system < <(tail -1 "$work/times")
    total=$(echo "$user $system" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.3f", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }')
    cpus+=("$total")
done
# Processor time per run: differences of the running totals.
previous=0 perRun=()
for total in "${cpus[@]}"; do
    perRun+=("$(echo "$total - $previous" | bc -l)")
    previous=$total
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
least() { printf '%s\n' "$@" | sort -g | head -1; }
printf '%s hard at 60 fps, %d runs: wall median %.1f ms (least %.1f), processor median %.1f ms (least %.1f)\n' \
    "$song" "$runs" "$(median "${walls[@]}")" "$(least "${walls[@]}")" "$(median "${perRun[@]}")" "$(least "${perRun[@]}")"
