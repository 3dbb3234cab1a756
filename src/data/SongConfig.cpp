/*
 * Reads a catalogue song in two steps: ReadSongInfor fills the inherited record, then the delays,
 * chart paths and audio paths follow. The key texts must match the catalogue's spelling, "Eazy"
 * included, or the values are not found.
 */
#include "data/SongConfig.h"

namespace Beatclash::Data {

void ReadSongConfig(const CatalogueReader& reader, SongConfig& song) {
    ReadSongInfor(reader, song);
    reader.Read("timeDelayNoteEazy", song.timeDelayNoteEazy);
    reader.Read("timeDelayNoteNormal", song.timeDelayNoteNormal);
    reader.Read("timeDelayNoteHard", song.timeDelayNoteHard);
    reader.Read("timeDelayMusicEazy", song.timeDelayMusicEazy);
    reader.Read("timeDelayMusicNormal", song.timeDelayMusicNormal);
    reader.Read("timeDelayMusicHard", song.timeDelayMusicHard);
    reader.Read("jsonEasy", song.jsonEasy);
    reader.Read("jsonNormal", song.jsonNormal);
    reader.Read("jsonHard", song.jsonHard);
    reader.Read("song", song.song);
    reader.Read("voices", song.voices);
}

}  // namespace Beatclash::Data
