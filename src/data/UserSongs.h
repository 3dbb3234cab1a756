// The player's own songs: every folder of the data directory's songs/ that holds a song
// (Inst.ogg, an optional Voices.ogg, one to three charts easy.json / normal.json / hard.json,
// an optional song.json naming the song and its opponent). Each valid folder becomes a song of
// the catalogue under its lower-case name, listed in the free-mode tab "My songs" and open
// from the start; its progress is kept like any song's. A folder that fails is skipped with
// one logged line naming it and why. Files are only ever read from inside the folder.
#pragma once

#include "persistence/DataEnums.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

struct SongConfig;
struct FreeModeAsset;

struct UserSong {
    std::string nameSong;     // the folder's name in lower case: the song's name and keys
    std::string displayName;  // from song.json, else the folder's own name
    std::string folder;       // the folder's name as it is in songs/
    NameBoss nameBoss = NameBoss::Boss00;
    bool hasVoices = false;
    bool hasEasy = false, hasNormal = false, hasHard = false;
};

struct SkippedFolder {
    std::string folder;  // as it is named in songs/
    std::string reason;
};

struct UserSongScan {
    std::vector<UserSong> songs;  // in folder-name order
    std::vector<SkippedFolder> skipped;
};

class UserSongs {
 public:
    static constexpr std::string_view FOLDER = "songs";      // in the data directory
    static constexpr std::string_view MOUNT = "user-songs";  // their asset paths' first segment
    static constexpr std::string_view TAB_NAME = "My songs";
    static constexpr std::size_t MAX_AUDIO_BYTES = 48u << 20;
    static constexpr std::size_t MAX_CHART_BYTES = 4u << 20;
    static constexpr std::size_t MAX_SONG_RECORD_BYTES = 16u << 10;
    static constexpr std::size_t MAX_NAME_LENGTH = 40;
    static constexpr std::size_t MAX_FOLDERS = 500;

    UserSongs() = delete;

    // Reads every folder of `songsFolder` (a missing folder has no songs). Names already taken
    // by songs of the game are given in `takenNames` (lower case).
    static UserSongScan Scan(const std::filesystem::path& songsFolder, const std::vector<std::string>& takenNames);

    // Scans, logs every skipped folder, and makes the valid songs part of the catalogue from
    // its next load on (the song and free-mode assets are unloaded so that they read them).
    static void Install(const std::filesystem::path& songsFolder);
    // Makes the (empty) songs folder when missing, so a player finds where songs go.
    static void EnsureFolder(const std::filesystem::path& songsFolder);
    // Forgets the installed songs (tests); the song and free-mode assets are unloaded.
    static void Uninstall();

    static const std::vector<UserSong>& Installed();
    // The name a player's song is shown by (from its song.json, else its folder); empty for a
    // song that is not one of the player's.
    static std::string DisplayName(std::string_view nameSong);

    // Called by the catalogue loaders: the installed songs after the game's own.
    static void AppendTo(std::vector<SongConfig>& songs);
    static void AppendTo(FreeModeAsset& freeMode);

    // The name a folder's songs go by ("My Song" -> "my song"), or why it cannot be one.
    static bool ToSongName(std::string_view folder, std::string& name, std::string& reason);
};

}  // namespace Beatclash::Data
