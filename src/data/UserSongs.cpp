/*
 * Turns the folders of a songs directory into entries of the game's song catalogue. Install clears
 * the previous state, has Scan check every folder, keeps the accepted songs in one process-wide
 * list and mounts their directory. It then unloads the song and free-mode assets, whose loaders
 * call the two AppendTo overloads on their next use and so pick the list up. Scan itself changes
 * none of that shared state: it returns accepted songs and skipped folders with reasons, and reads
 * the folders' files on several threads.
 */
#include "data/UserSongs.h"

#include "base/BoundedJson.h"
#include "base/Log.h"
#include "base/RegularFile.h"
#include "base/Utf8Text.h"
#include "chart/KRTSong.h"
#include "data/CatalogueError.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/SongConfig.h"
#include "data/SongKeys.h"
#include "platform/AssetRoots.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace Beatclash::Data {
namespace {

namespace fs = std::filesystem;

// The one list that Install fills, Uninstall empties and both AppendTo overloads read. Installed
// hands out a reference to it, so what a caller holds changes with the next Install or Uninstall.
std::vector<UserSong>& TheSongs() {
    static std::vector<UserSong> songs;
    return songs;
}

// Ties a chart's file name to the UserSong flag and the SongConfig path that go with it, through
// member pointers, so ReadFolder and AppendTo can loop over the difficulties.
struct ChartFile {
    const char* file;
    bool UserSong::*has;
    std::string SongConfig::*json;
};
// The order easy, normal, hard matters: AppendTo's NEAREST table refers to these rows by position.
constexpr ChartFile CHARTS[] = {{"easy.json", &UserSong::hasEasy, &SongConfig::jsonEasy},
                                {"normal.json", &UserSong::hasNormal, &SongConfig::jsonNormal},
                                {"hard.json", &UserSong::hasHard, &SongConfig::jsonHard}};

// What stands at `path`: nothing, a plain file, or something the folder may not hold there
// (a link, a folder, a device).
enum class Entry { Missing, File, Other };

Entry EntryAt(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link is reported as Other even when it points to
    // a plain file. A status that cannot be read counts as Missing.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || status.type() == fs::file_type::not_found) return Entry::Missing;
    return status.type() == fs::file_type::regular ? Entry::File : Entry::Other;
}

// The shift divides by 1048576 and rounds down: 48u << 20 bytes reads "48 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// An audio file: a plain file of a size we can play, starting as an Ogg stream does.
bool CheckAudio(const fs::path& file, std::string& reason) {
    const std::string name = file.filename().string();
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size == 0) {
        reason = name + " is empty or cannot be read";
        return false;
    }
    if (size > UserSongs::MAX_AUDIO_BYTES) {
        reason = name + " is larger than " + MiB(UserSongs::MAX_AUDIO_BYTES);
        return false;
    }
    char magic[4] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than four bytes fails the read and is refused with the same reason. Only this
    // opening mark is compared; nothing is decoded here.
    if (!in.read(magic, sizeof magic) || std::string_view(magic, 4) != "OggS") {
        reason = name + " is not an Ogg Vorbis file";
        return false;
    }
    return true;
}

// Overwrites the defaults in `song` with what song.json gives. A key that is absent or null leaves
// its default: the folder's name that Scan put in displayName, and Boss00. On failure `song` may
// already hold the new name, which does no harm because Scan drops a candidate that is not valid.
bool ReadSongRecord(const fs::path& file, UserSong& song, std::string& reason) {
    std::string error;
    const auto text = Platform::ReadRegularFile(file, UserSongs::MAX_SONG_RECORD_BYTES, error);
    if (!text) {
        reason = "song.json " + error;
        return false;
    }
    const auto record = Platform::ParseBoundedJson(*text, {UserSongs::MAX_SONG_RECORD_BYTES, 8}, &error);
    if (!record || !record->is_object()) {
        reason = "song.json is not a JSON object" + (error.empty() ? std::string() : ": " + error);
        return false;
    }
    if (const auto name = record->find("name"); name != record->end() && !name->is_null()) {
        // The limit counts bytes, not characters: 21 letters of two bytes each make 42 and are
        // refused.
        if (!name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().size() > UserSongs::MAX_NAME_LENGTH) {
            reason =
                "song.json: \"name\" must be a text of 1 to " + std::to_string(UserSongs::MAX_NAME_LENGTH) + " bytes";
            return false;
        }
        song.displayName = name->get<std::string>();
    }
    if (const auto boss = record->find("opponent"); boss != record->end() && !boss->is_null()) {
        // A value that is not a string becomes nullopt too, so it gets the same reason as an
        // unknown name.
        const auto parsed = boss->is_string() ? TryParseEnum<NameBoss>(boss->get<std::string>()) : std::nullopt;
        if (!parsed) {
            reason = "song.json: \"opponent\" must name an opponent, Boss00 to Boss39";
            return false;
        }
        song.nameBoss = *parsed;
    }
    return true;
}

// One folder as a song, or the reason it is not one.
bool ReadFolder(const fs::path& folder, UserSong& song, std::string& reason) {
    const fs::path inst = folder / "Inst.ogg";
    // The checks stop at the first failure, so `reason` names one problem even when the folder has
    // several.
    switch (EntryAt(inst)) {
        case Entry::Missing:
            reason = "no Inst.ogg";
            return false;
        case Entry::Other:
            reason = "Inst.ogg is not a plain file";
            return false;
        case Entry::File:
            break;
    }
    if (!CheckAudio(inst, reason)) return false;

    const fs::path voices = folder / "Voices.ogg";
    switch (EntryAt(voices)) {
        case Entry::Missing:
            break;
        case Entry::Other:
            reason = "Voices.ogg is not a plain file";
            return false;
        case Entry::File:
            // Voices are optional, but a Voices.ogg that is present and fails refuses the whole
            // folder instead of being left out.
            if (!CheckAudio(voices, reason)) return false;
            song.hasVoices = true;
            break;
    }

    // One chart is enough, yet each one present must be readable: a bad hard.json refuses the
    // folder even beside a good easy.json.
    int charts = 0;
    for (const ChartFile& chart : CHARTS) {
        const fs::path file = folder / chart.file;
        const Entry entry = EntryAt(file);
        if (entry == Entry::Missing) continue;
        if (entry == Entry::Other) {
            reason = std::string(chart.file) + " is not a plain file";
            return false;
        }
        std::string error;
        const auto text = Platform::ReadRegularFile(file, UserSongs::MAX_CHART_BYTES, error);
        if (!text) {
            reason = std::string(chart.file) + " " + error;
            return false;
        }
        try {
            // Built only to see whether the constructor throws; the model is dropped at once and
            // its message becomes the reason.
            const KRTSong model(*text);
        } catch (const std::exception& refused) {
            reason = std::string(chart.file) + ": " + refused.what();
            return false;
        }
        song.*chart.has = true;
        ++charts;
    }
    if (charts == 0) {
        reason = "no chart (easy.json, normal.json or hard.json)";
        return false;
    }

    switch (EntryAt(folder / "song.json")) {
        case Entry::Missing:
            return true;
        case Entry::Other:
            reason = "song.json is not a plain file";
            return false;
        case Entry::File:
            return ReadSongRecord(folder / "song.json", song, reason);
    }
    return true;
}

// Gives, for example, "user-songs/My Song/Inst.ogg". It uses the folder's own spelling, not the
// lower-case nameSong, because file systems can tell letter case apart.
std::string AssetPath(const UserSong& song, std::string_view file) {
    return std::string(UserSongs::MOUNT) + "/" + song.folder + "/" + std::string(file);
}

// Lower case, to compare equal with the names ToSongName makes. Install calls this while the
// player's list is empty, so the result holds the game's own songs alone.
std::vector<std::string> GameSongNames() {
    std::vector<std::string> names;
    try {
        for (const SongConfig& song : DataSong::GetListSongConfig()) names.push_back(SongKeys::ToLower(song.nameSong));
    } catch (const CatalogueError&) {
        // The game's own catalogue is reported when it is loaded; no names are taken meanwhile.
    }
    return names;
}

// The two catalogue assets that append the player's songs read them again on their next use;
// their files stay cached, so that costs no second read.
void ForgetAppendingAssets() {
    DataSong::Unload();
    FreeMode::Unload();
}

}  // namespace

// Writes `name` only on success and `reason` only on failure. Neither a dot nor a slash is
// allowed, so a name like ".." or "a/b" cannot get into an asset path.
bool UserSongs::ToSongName(std::string_view folder, std::string& name, std::string& reason) {
    const auto allowed = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == ' ';
    };
    const bool startsWell = !folder.empty() && folder.front() != ' ' && folder.front() != '-';
    if (folder.empty() || folder.size() > MAX_NAME_LENGTH || !startsWell || folder.back() == ' ' ||
        !std::all_of(folder.begin(), folder.end(), allowed)) {
        reason = "the folder's name must be 1 to " + std::to_string(MAX_NAME_LENGTH) +
                 " letters, digits, spaces, '-' or '_' (starting with a letter or digit)";
        return false;
    }
    name = SongKeys::ToLower(folder);
    return true;
}

UserSongScan UserSongs::Scan(const fs::path& songsFolder, const std::vector<std::string>& takenNames) {
    UserSongScan scan;
    std::error_code error;
    if (EntryAt(songsFolder) == Entry::Missing) return scan;
    if (!fs::is_directory(fs::symlink_status(songsFolder, error))) {
        scan.skipped.push_back({songsFolder.filename().string(), "the songs folder is not a plain folder"});
        return scan;
    }
    std::vector<fs::path> folders;
    // An error ends the walk without throwing, and the folders found so far are still used.
    for (fs::directory_iterator it(songsFolder, error), end; !error && it != end; it.increment(error)) {
        folders.push_back(it->path());
    }
    // In the order of their songs' names, so the list and the choice between two folders
    // whose names differ only in letter case are the same on every machine.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        const std::string lx = SongKeys::ToLower(x), ly = SongKeys::ToLower(y);
        // Equal lower-case names fall back to the exact spelling. "Rock" sorts before "rock", so
        // "Rock" is the one that gets the name if both are valid.
        return lx != ly ? lx < ly : x < y;
    });
    // Cut after sorting, so which entries fall past the limit does not depend on the order the
    // directory lists them in.
    if (folders.size() > MAX_FOLDERS) {
        for (std::size_t i = MAX_FOLDERS; i < folders.size(); ++i) {
            scan.skipped.push_back(
                {folders[i].filename().string(), "more than " + std::to_string(MAX_FOLDERS) + " song folders"});
        }
        folders.resize(MAX_FOLDERS);
    }
    // Names first, in folder order; then the folders' files, read side by side (reading the
    // charts into the model is most of a start with many songs); then the names taken.
    struct Candidate {
        UserSong song;
        std::string reason;
        bool valid = false;
    };
    std::vector<Candidate> candidates;
    for (const fs::path& folder : folders) {
        const std::string shown = folder.filename().string();
        std::string reason;
        const fs::file_type type = fs::symlink_status(folder, error).type();
        if (type == fs::file_type::regular) continue;  // loose files beside the folders are ignored
        if (type != fs::file_type::directory) {
            scan.skipped.push_back({Platform::ValidUtf8(shown), "not a plain folder (a link or a device)"});
            continue;
        }
        Candidate candidate;
        if (!ToSongName(shown, candidate.song.nameSong, reason)) {
            scan.skipped.push_back({Platform::ValidUtf8(shown), reason});  // any bytes may name a folder
            continue;
        }
        // The default shown name; ReadSongRecord replaces it when song.json has one.
        candidate.song.displayName = shown;
        candidate.song.folder = shown;
        candidates.push_back(std::move(candidate));
    }

    // hardware_concurrency may return 0, which the lower bound raises to 1. The upper bound keeps
    // small scans from starting many threads: with 16 cores and 10 candidates, min(16, 8) is 8 and
    // 10 / 4 + 1 is 3, so 3 workers run.
    const std::size_t workers = std::clamp<std::size_t>(std::min<std::size_t>(std::thread::hardware_concurrency(), 8),
                                                        1, candidates.size() / 4 + 1);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter gives each index to one worker, which writes to that candidate alone,
        // so no lock is needed. The vector must not grow while this runs, and whatever ReadFolder
        // calls has to work from several threads at once.
        for (std::size_t i = next++; i < candidates.size(); i = next++) {
            Candidate& c = candidates[i];
            c.valid = ReadFolder(songsFolder / c.song.folder, c.song, c.reason);
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a worker's share itself; with one worker no
    // thread is made.
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    // The results may be read only after every worker has been joined.
    for (std::thread& t : threads) t.join();

    // Names are given out here in sorted order, not as the threads finish, so the outcome is the
    // same on each run. A folder that failed its checks does not take its name: if "Rock" is
    // broken, "rock" can still be listed.
    std::vector<std::string> taken = takenNames;
    for (Candidate& c : candidates) {
        if (std::find(taken.begin(), taken.end(), c.song.nameSong) != taken.end()) {
            scan.skipped.push_back({c.song.folder, "the name \"" + c.song.nameSong + "\" is already a song's name"});
        } else if (!c.valid) {
            scan.skipped.push_back({c.song.folder, c.reason});
        } else {
            taken.push_back(c.song.nameSong);
            scan.songs.push_back(std::move(c.song));
        }
    }
    // Skipped folders were collected in separate passes, so they are put in one order here.
    std::sort(scan.skipped.begin(), scan.skipped.end(),
              [](const SkippedFolder& a, const SkippedFolder& b) { return a.folder < b.folder; });
    return scan;
}

void UserSongs::Install(const fs::path& songsFolder) {
    // Must come before GameSongNames: with the earlier songs still in the catalogue, their names
    // would count as taken and the same folders would be refused on a second Install.
    Uninstall();
    const UserSongScan scan = Scan(songsFolder, GameSongNames());
    for (const SkippedFolder& skipped : scan.skipped) {
        Platform::LogWarning("My songs: skipped " + skipped.folder + ": " + skipped.reason);
    }
    TheSongs() = scan.songs;
    Platform::MountAssetFolder(MOUNT, scan.songs.empty() ? fs::path() : songsFolder);
    // Needed again although Uninstall has just done it, because GameSongNames loaded the song
    // catalogue while the player's list was empty.
    ForgetAppendingAssets();
}

// Acts only when nothing stands at the path; a file or link there is left alone. The parent
// directory must exist, since create_directory makes one level, and a failure is logged, not
// thrown.
void UserSongs::EnsureFolder(const fs::path& songsFolder) {
    std::error_code error;
    if (EntryAt(songsFolder) != Entry::Missing) return;
    fs::create_directory(songsFolder, error);
    if (error) Platform::LogWarning("My songs: cannot make the songs folder: " + error.message());
}

void UserSongs::Uninstall() {
    // The list is emptied before the assets are unloaded, so their next load finds no songs to
    // append.
    TheSongs().clear();
    Platform::MountAssetFolder(MOUNT, {});
    ForgetAppendingAssets();
}

const std::vector<UserSong>& UserSongs::Installed() { return TheSongs(); }

// Lowers the name first because the stored names are lower case, so any spelling of it matches.
std::string UserSongs::DisplayName(std::string_view nameSong) {
    const std::string lower = SongKeys::ToLower(nameSong);
    for (const UserSong& song : TheSongs()) {
        if (song.nameSong == lower) return song.displayName;
    }
    return {};
}

void UserSongs::AppendTo(std::vector<SongConfig>& songs) {
    for (const UserSong& user : TheSongs()) {
        SongConfig song;
        // The id is the song's position in the whole list, so it is taken before the push: after
        // 30 songs of the game the first one gets 30.
        song.idSong = static_cast<int>(songs.size());
        song.nameSong = user.nameSong;
        song.song = AssetPath(user, "Inst.ogg");
        if (user.hasVoices) song.voices = AssetPath(user, "Voices.ogg");
        // A difficulty the folder has no chart for plays the nearest one it has (normal before
        // the far end), so every difficulty the song list offers starts a battle.
        static constexpr int NEAREST[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
        // With only easy.json and hard.json, normal tries row {1, 0, 2}, finds no normal chart and
        // takes easy. ReadFolder accepts no folder without a chart, so the search always ends with
        // a match.
        for (int wanted = 0; wanted < 3; ++wanted) {
            for (int candidate : NEAREST[wanted]) {
                if (user.*CHARTS[candidate].has) {
                    song.*CHARTS[wanted].json = AssetPath(user, CHARTS[candidate].file);
                    break;
                }
            }
        }
        songs.push_back(std::move(song));
    }
}

void UserSongs::AppendTo(FreeModeAsset& freeMode) {
    // Without songs the tab is not added at all, so no empty "My songs" appears.
    if (TheSongs().empty()) return;
    FreeModeGenerality tab;
    tab.nameTab = std::string(TAB_NAME);
    for (const UserSong& user : TheSongs()) {
        FreeModeConfig song;
        // Counts from 0 within this tab, unlike the catalogue-wide idSong of the other overload.
        song.idSong = static_cast<int>(tab.listModeContain.size());
        song.nameSong = user.nameSong;
        song.nameBoss = user.nameBoss;
        tab.listModeContain.push_back(song);
        // The same record goes into the tab and the full list, and its name into the list of songs
        // open from the start.
        freeMode.listSongConfig.push_back(song);
        freeMode.listSongOpenBegin.push_back(user.nameSong);
    }
    freeMode.songConfigGeneral.push_back(std::move(tab));
}

}  // namespace Beatclash::Data
