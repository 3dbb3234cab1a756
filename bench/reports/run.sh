#!/usr/bin/env bash
# Plays the reference battles headless and writes one JSON report per battle into OUT:
# every song at easy, normal and hard (60 fps), hard at 144 fps, normal at 30 fps, a run
# with no presses at all (lost, or ended by the song), and each song as the start of its
# story week. A change that must not alter the battle leaves every file byte for byte the
# same: run it before and after, then `diff -r BEFORE AFTER`.
#
#   bench/reports/run.sh OUT [BUILD_DIR]
set -euo pipefail
out="${1:?usage: bench/reports/run.sh OUT [BUILD_DIR]}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${2:-${BEATCLASH_BUILD_DIR:-$root/build}}"
game="$build/src/app/beatclash"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

songs=$("$game" --catalogue | python3 -c 'import json,sys; print(" ".join(s["name"] for s in json.load(sys.stdin)["songs"]))')
weekOf=$("$game" --catalogue | python3 -c '
import json,sys
for w in json.load(sys.stdin)["weeks"]:
    for s in w["songs"]: print(s, w["id"])')

jobs=()
for song in $songs; do
    for d in easy normal hard; do jobs+=("$song-$d-60|--play $song --difficulty $d --autoplay --fps 60"); done
    jobs+=("$song-hard-144|--play $song --difficulty hard --autoplay --fps 144")
    jobs+=("$song-normal-30|--play $song --difficulty normal --autoplay --fps 30")
    jobs+=("$song-idle|--play $song --difficulty normal --fps 60")
    week=$(echo "$weekOf" | awk -v s="$song" '$1 == s { print $2 }')
    if [ -n "$week" ]; then jobs+=("$song-story|--play $song --mode story --week $week --difficulty normal --autoplay --fps 60"); fi
done

run() {
    local name="${1%%|*}" args="${1#*|}"
    # shellcheck disable=SC2086
    "$game" --headless --seed 7 --now 2026-06-01T12:00:00 --data-dir "$work/$name" $args \
        --report "$out/$name.json" >/dev/null 2>&1 || echo "$name: exit $?" >&2
}
export -f run
export game out work
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run "$@"' _ {}
echo "$(ls "$out" | wc -l) reports in $out"
