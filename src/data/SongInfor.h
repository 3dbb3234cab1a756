// One song's record as the catalogues carry it, with the song's saved difficulty and best
// scores. Those live in the store under keys built from the lower-case name and the current
// play mode, so the same song keeps separate records in free mode and in story mode; they
// are read from the store on every access.
#pragma once

#include "data/CatalogueReader.h"
#include "persistence/DataEnums.h"

#include <string>

namespace Beatclash::Data {

struct SongInfor {
    bool isShow = false;  // carried, not read
    int idSong = 0;       // the song's index in its list
    std::string nameSong = ".";
    TypeSong typeSong = TypeSong::Normal;
    TypeOpen typeOpen = TypeOpen::Open;  // carried, not read
    bool isCutNote = false;
    int offsetCutNoteEasy = 0;  // ms
    int offsetCutNoteNormal = 0;
    int offsetCutNoteHard = 0;
    bool isCutNoteHorizon = false;
    float offsetEasy = 1.0f;  // world units
    float offsetNormal = 1.0f;
    float offsetHard = 1.0f;

    const std::string& NameSong() const { return nameSong; }

    // The difficulty last chosen for this song in the current mode ("Normal" when none was).
    TypePlay typePlay() const;
    void typePlay(TypePlay value) const;

    // Best scores per difficulty in the current mode.
    int ScoreEasy() const;
    int ScoreNormal() const;
    int ScoreHard() const;
    // The best score of `typePlay`: the hard or normal one, and the easy one for any other value.
    int Score(TypePlay typePlay) const;
};

void ReadSongInfor(const CatalogueReader& reader, SongInfor& song);

}  // namespace Beatclash::Data
