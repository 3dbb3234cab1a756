#!/bin/sh
# render-theme.sh COMPOSER FLUIDSYNTH OGGENC SOUNDFONT MIDI_DIR OUT.ogg
# Renders a theme's two MIDI tracks with FluidSynth. They hold the loop twice over; the
# composer keeps the second cycle, which begins with the first one's echoes, levels it and
# sums it into one track, so the end runs on into the start without a gap or a jump. The
# output appears only when every step succeeds, so an interrupted build never leaves a broken
# theme behind. The OGG is tagged with the MIDI files' fingerprint, as a song's are.
set -eu
composer=$1 fluidsynth=$2 oggenc=$3 soundfont=$4 midi=$5 out=$6
rate=48000
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$(dirname "$out")/.render.XXXXXX")
trap 'rm -rf "$work"' EXIT
for track in Inst Voices; do
  "$fluidsynth" -ni -q -g 0.5 -r $rate -T raw -O float -F "$work/$track.raw" "$soundfont" "$midi/$track.mid" >/dev/null
done
"$composer" master-loop "$work/Inst.raw" "$work/Voices.raw" "$midi/Voices.mid" "$work/theme.wav" $rate
"$oggenc" -Q -q 3 -c "source=$("$composer" fingerprint "$midi/Inst.mid" "$midi/Voices.mid")" -o "$work/theme.ogg" "$work/theme.wav"
mv "$work/theme.ogg" "$out"
