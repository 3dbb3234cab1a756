// The instrumental parts under the melody: drums, bass, chords, and the optional pad and
// arpeggio, each following the bar's chord and the style's figures.
#pragma once

#include "Form.h"
#include "Random.h"
#include "Score.h"
#include "SongDescription.h"
#include "StyleBook.h"

namespace Beatclash::Content {

Part WriteDrums(const SongDescription& song, const Style& style, const Form& form, const Score& timing, Random random);
// Where the player sings, the kit plays a side stick with each of the player's notes: a busy
// band would otherwise bury the attack of the notes between its own hits, and the player
// presses on every one of them. Breakdowns, where the drums rest, keep their quiet.
void AddPlayerRhythm(Part& drums, const Score& score, Random random);
Part WriteBass(const SongDescription& song, const Style& style, const Form& form, const Score& timing, Random random);
Part WriteChords(const SongDescription& song, const Style& style, const Form& form, const Score& timing, Random random);
Part WritePad(const SongDescription& song, const Form& form, const Score& timing);
Part WriteArpeggio(const SongDescription& song, const Style& style, const Form& form, const Score& timing,
                   Random random);

// Pitches of a chord in close position inside [low, high], the inversion nearest `previous`.
std::vector<int> VoiceChord(const Chord& chord, int low, int high, const std::vector<int>& previous);

}  // namespace Beatclash::Content
