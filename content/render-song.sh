#!/bin/sh
# render-song.sh COMPOSER FLUIDSYNTH OGGENC SOUNDFONT MIDI_DIR OUT_DIR
# Renders a song's Inst.mid and Voices.mid with FluidSynth (as float, so nothing clips yet),
# cleans and levels both together and cuts them where the song ends, and encodes Inst.ogg and
# Voices.ogg, tagged with the MIDI files' fingerprint (a test tells a stale render by it). The outputs appear only when every step succeeds, so an interrupted build never
# leaves a broken song behind.
set -eu
composer=$1 fluidsynth=$2 oggenc=$3 soundfont=$4 midi=$5 out=$6
rate=48000
mkdir -p "$out"
work=$(mktemp -d "$out/.render.XXXXXX")
trap 'rm -rf "$work"' EXIT
for track in Inst Voices; do
  "$fluidsynth" -ni -q -g 0.5 -r $rate -T raw -O float -F "$work/$track.raw" "$soundfont" "$midi/$track.mid" >/dev/null
done
"$composer" master "$work/Inst.raw" "$work/Voices.raw" "$midi/Voices.mid" "$work/Inst.wav" "$work/Voices.wav" $rate
rm -f "$work/Inst.raw" "$work/Voices.raw"
fingerprint=$("$composer" fingerprint "$midi/Inst.mid" "$midi/Voices.mid")
for track in Inst Voices; do
  "$oggenc" -Q -q 3 -c "source=$fingerprint" -o "$work/$track.ogg" "$work/$track.wav"
done
mv "$work/Inst.ogg" "$out/Inst.ogg"
mv "$work/Voices.ogg" "$out/Voices.ogg"
