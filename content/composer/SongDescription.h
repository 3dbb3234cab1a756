// A song as its author writes it: a small text file of "key: value" lines naming the tempo,
// key, style, length, chord progressions and instruments. The composer turns it into a score.
#pragma once

#include "MusicTheory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Beatclash::Content {

struct SongDescription {
    std::string name;   // asset name: lower-case letters, digits and '-'
    std::string title;  // shown to people reading the description; defaults to the name
    int bpm = 0;        // 90-200
    Key key;
    std::string style;         // one of StyleNames()
    int meter = 4;             // beats per bar, set by the style: 3 or 4
    double lengthSeconds = 0;  // wanted length, 60-150
    double energy = 0.5;       // 0 calm .. 1 busy
    double swing = 0;          // 0 straight .. 1 full triplet swing; the style's unless given
    int phraseBars = 0;        // bars per sung phrase; 0 picks from the tempo
    bool loop = false;         // a menu theme: no intro or ending, its last bar flows into its first

    std::vector<Chord> verse, chorus, bridge;

    // General MIDI programs (0-127); -1 leaves the part out.
    int opponentVoice = 0, playerVoice = 0;
    int opponentOctave = 0, playerOctave = 0;
    int chords = 0, bass = 0, pad = -1, arp = -1;
    int drumKit = 0;  // program of the drum channel (0 standard, 25 electronic, 32 jazz, 40 brush, ...)

    std::string opponent = "opponent";            // character id written into the charts
    std::optional<std::array<double, 3>> speeds;  // chart scroll speed per difficulty

    std::uint64_t seed = 0;  // hash of the description text
};

// Parses a description; throws std::runtime_error naming the line of the first fault.
SongDescription ParseSongDescription(const std::string& text);
SongDescription LoadSongDescription(const std::string& path);

}  // namespace Beatclash::Content
