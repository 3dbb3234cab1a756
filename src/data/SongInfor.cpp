/*
 * Reads a song's shared record and gives access to its saved difficulty and scores. Nothing is
 * cached: each access builds a key through SongKeys, which includes the current play mode, so the
 * same object can give another answer once the mode changes.
 */
#include "data/SongInfor.h"

#include "data/SongKeys.h"
#include "persistence/CustomPlayerPrefs.h"

namespace Beatclash::Data {

// The difficulty is stored by name, not number. A text that names no difficulty gives the enum's
// first member, while a missing key gives Normal.
TypePlay SongInfor::typePlay() const {
    StoreKey key;
    SongKeys::Difficulty(key, nameSong);
    return ParseEnumOrFirst<TypePlay>(CustomPlayerPrefs::GetString(key, EnumName(TypePlay::Normal)));
}

void SongInfor::typePlay(TypePlay value) const {
    StoreKey key;
    SongKeys::Difficulty(key, nameSong);
    CustomPlayerPrefs::SetString(key, EnumName(value));
}

int SongInfor::ScoreEasy() const { return Score(TypePlay::Easy); }
int SongInfor::ScoreNormal() const { return Score(TypePlay::Normal); }
int SongInfor::ScoreHard() const { return Score(TypePlay::Hard); }

int SongInfor::Score(TypePlay typePlay) const {
    // Folding other values into Easy before the key is built keeps an unknown difficulty name out
    // of it. A score never saved reads as 0.
    if (typePlay != TypePlay::Hard && typePlay != TypePlay::Normal) typePlay = TypePlay::Easy;
    StoreKey key;
    SongKeys::Score(key, nameSong, typePlay);
    return CustomPlayerPrefs::GetInt(key, 0);
}

void ReadSongInfor(const CatalogueReader& reader, SongInfor& song) {
    reader.Read("isShow", song.isShow);
    reader.Read("idSong", song.idSong);
    reader.Read("nameSong", song.nameSong);
    reader.ReadEnum("typeSong", song.typeSong);
    reader.ReadEnum("typeOpen", song.typeOpen);
    reader.Read("isCutNote", song.isCutNote);
    reader.Read("offsetCutNoteEasy", song.offsetCutNoteEasy);
    reader.Read("offsetCutNoteNormal", song.offsetCutNoteNormal);
    reader.Read("offsetCutNoteHard", song.offsetCutNoteHard);
    reader.Read("isCutNoteHorizon", song.isCutNoteHorizon);
    reader.Read("offsetEasy", song.offsetEasy);
    reader.Read("offsetNormal", song.offsetNormal);
    reader.Read("offsetHard", song.offsetHard);
}

}  // namespace Beatclash::Data
