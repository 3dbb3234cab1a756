// A song of the song catalogue: its record, per-difficulty delays, charts and audio. Charts
// and audio are asset paths relative to the content root; an empty path means none.
#pragma once

#include "data/SongInfor.h"

#include <string>

namespace Beatclash::Data {

struct SongConfig : SongInfor {
    float timeDelayNoteEazy = 0.0f;  // seconds before the song clock starts
    float timeDelayNoteNormal = 0.0f;
    float timeDelayNoteHard = 0.0f;
    float timeDelayMusicEazy = 0.0f;  // seconds before the music starts
    float timeDelayMusicNormal = 0.0f;
    float timeDelayMusicHard = 0.0f;
    std::string jsonEasy;  // chart paths; may be empty
    std::string jsonNormal;
    std::string jsonHard;
    std::string song;    // the song's audio
    std::string voices;  // an optional voices track played with it
};

void ReadSongConfig(const CatalogueReader& reader, SongConfig& song);

}  // namespace Beatclash::Data
