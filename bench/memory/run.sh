#!/bin/bash
# Peak memory (maximum resident set size, from /usr/bin/time -v) of whole runs of the game:
#   loading  launch, the loading screen (with its app-open card), until the hub shows
#   battle   launch, loading screen, hub, free mode, the first song of the first tab played
#            through by the autoplay switch to its results
#   battle-lost  the same song with no key pressed, until the lose screen
# each headless and, under Xvfb, windowed with SDL's software renderer and with its OpenGL one.
#   bench/memory/run.sh BEATCLASH [DISPLAY] [OUTDIR]
# e.g. bench/memory/run.sh build/src/app/beatclash :81
# Without DISPLAY only the headless runs are made. Each run gets a fresh data folder and the
# default settings (ads on), as a new player's first launch.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 display=${2:-} out=${3:-$(mktemp -d)}
assets=$(cd "$here/../.." && pwd)/assets
mkdir -p "$out"
if [ -n "$display" ]; then
    Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi

# run NAME SCRIPT [beatclash options...]: prints "NAME  peak KiB  MiB  exit code"
run() {
    local name=$1 script=$2
    shift 2
    rm -rf "$out/$name"
    mkdir -p "$out/$name"
    /usr/bin/time -v -o "$out/$name/time.txt" "$bin" --assets "$assets" --data-dir "$out/$name/data" \
        --script "$here/$script" "$@" > /dev/null 2> "$out/$name/errors.txt"
    local code=$?
    local kib
    kib=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$out/$name/time.txt")
    printf "%-18s %8s KiB  %6.1f MiB  exit %s\n" "$name" "$kib" "$(echo "$kib / 1024" | bc -l)" "$code"
}

echo "peak resident memory (targets: loading screen under 45 MiB, battle from the menus under 60 MiB)"
for scene in loading battle battle-lost; do
    run "$scene-headless" "$scene.json" --headless --now 2026-12-01T10:00:00
done
if [ -n "$display" ]; then
    for renderer in software opengl; do
        for scene in loading battle battle-lost; do
            DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
                run "$scene-$renderer" "$scene.json"
        done
    done
fi
echo "logs in $out"
