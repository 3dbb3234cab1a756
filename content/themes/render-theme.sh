#!/bin/sh
# render-theme.sh COMPOSER SFX FLUIDSYNTH OGGENC SOUNDFONT MIDI_DIR OUT.ogg
# Renders a theme's two MIDI tracks with FluidSynth, levels them together, sums them into
# one track without its silent end, and encodes it as OGG. The output appears only when
# every step succeeds, so an interrupted build never leaves a broken theme behind.
set -eu
composer=$1 sfx=$2 fluidsynth=$3 oggenc=$4 soundfont=$5 midi=$6 out=$7
rate=48000
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$(dirname "$out")/.render.XXXXXX")
trap 'rm -rf "$work"' EXIT
for track in Inst Voices; do
  "$fluidsynth" -ni -q -g 0.5 -r $rate -T raw -O float -F "$work/$track.raw" "$soundfont" "$midi/$track.mid" >/dev/null
done
"$composer" master "$work/Inst.raw" "$work/Voices.raw" "$work/Inst.wav" "$work/Voices.wav" $rate
"$sfx" theme "$work/Inst.wav" "$work/Voices.wav" "$work/theme.wav"
"$oggenc" -Q -q 3 -o "$work/theme.ogg" "$work/theme.wav"
mv "$work/theme.ogg" "$out"
