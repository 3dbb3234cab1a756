// The form of a song: an intro, verses and choruses made of call-and-answer phrase pairs (the
// opponent sings, the player answers), a breakdown, the last chorus, and a bar for the final
// hit. One bar per chart section, so every bar has one singer.
#pragma once

#include "Score.h"
#include "SongDescription.h"

#include <vector>

namespace Beatclash::Content {

struct Phrase {
    Singer singer = Singer::Opponent;
    int firstBar = 0;
    int bars = 2;
    Block block = Block::Verse;
    int pairInBlock = 0;  // phrases with the same block and pair share their tune
};

struct Form {
    int phraseBars = 2;
    std::vector<Bar> bars;
    std::vector<Phrase> phrases;
};

// Lays out bars and phrases so the song lasts close to the wanted length.
Form PlanForm(const SongDescription& song, const Score& timing);

}  // namespace Beatclash::Content
