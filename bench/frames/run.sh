#!/bin/bash
# Plays the game windowed under Xvfb from launch through the menus into a battle (the shortest
# song, played by the autoplay switch) and prints the slowest frames from its frame log.
#   bench/frames/run.sh BEATCLASH DISPLAY [software|opengl] [OUTDIR]
# e.g. bench/frames/run.sh build/src/app/beatclash :71 software
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 display=$2 renderer=${3:-software} out=${4:-$(mktemp -d)}
assets=$(cd "$here/../.." && pwd)/assets
mkdir -p "$out/data"
# No app-open card at launch: it would cover the hub the script clicks on.
echo '{"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}}' > "$out/settings.json"
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    /usr/bin/time -v -o "$out/time.txt" "$bin" --assets "$assets" --data-dir "$out/data" --settings "$out/settings.json" \
    --script "$here/to-battle.json" --frame-log "$out/frames.txt" 2> "$out/errors.txt" >/dev/null
echo "renderer $renderer, log in $out/frames.txt"
python3 "$here/slowest.py" "$out/frames.txt"
grep "Maximum resident" "$out/time.txt" | sed 's/^\s*/whole run: /'
