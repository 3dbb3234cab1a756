#!/bin/bash
# The processor time of the game resting at the hub, windowed under Xvfb: launched from a fresh
# data folder (no app-open card), it reaches the hub and is left alone. The cores it uses are
# read from /proc over 20 seconds, from 8 seconds after the hub shows (it saves a screenshot
# then, which also shows what was measured). The frame log of the run is kept in OUTDIR.
#   bench/idle/run.sh BEATCLASH DISPLAY [auto|software|opengl] [OUTDIR]
# e.g. bench/idle/run.sh build/src/app/beatclash :71
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 display=$2 renderer=${3:-auto} out=${4:-$(mktemp -d)}
assets=$(cd "$here/../.." && pwd)/assets
out=$(mkdir -p "$out" && cd "$out" && pwd)
rm -rf "$out/data" "$out/hub.png"
mkdir -p "$out/data"
echo "{\"renderer\": \"$renderer\", \"ads\": {\"mediation\": {\"appOpen\": {\"fill\": 0}}, \"second\": {\"appOpen\": {\"fill\": 0}}}}" \
    > "$out/settings.json"
cat > "$out/hub.json" <<SCRIPT
{"steps": [
  {"waitVisible": "SceneHome/canvas/panelHomeUI", "timeout": 60},
  {"screenshot": "$out/hub.png"},
  {"wait": 32},
  {"quit": true}
]}
SCRIPT
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
# An empty SDL_RENDER_DRIVER leaves the choice to the game's setting.
DISPLAY=$display SDL_RENDER_DRIVER= SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --assets "$assets" \
    --data-dir "$out/data" --settings "$out/settings.json" --script "$out/hub.json" --frame-log "$out/frames.txt" \
    > "$out/out.txt" 2> "$out/errors.txt" &
game=$!
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
for _ in $(seq 600); do
    [ -e "$out/hub.png" ] && break
    sleep 0.1
done
sleep 8
a=$(cpu)
t0=$(date +%s.%N)
sleep 20
b=$(cpu)
t1=$(date +%s.%N)
wait $game || true
echo "$(grep -o 'Drawing with the [a-z]* renderer' "$out/errors.txt" | head -1) (setting \"$renderer\")"
echo "idle hub: $(echo "($b - $a) / $ticks / ($t1 - $t0)" | bc -l | xargs printf '%.3f') cores over 20 s; logs in $out"
