// The song descriptions under content/songs, loaded once for the tests that look at every song.
#pragma once

#include "Composer.h"
#include "SongDescription.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Beatclash::Content::Testing {

struct ComposedSong {
    std::string path;
    SongDescription description;
    Score score;
};

// The static is filled on the first call and lives until the process ends, so references into it
// stay valid and later calls cost nothing. An exception while loading or composing a song reaches
// the calling test.
inline const std::vector<ComposedSong>& AllSongs() {
    static const std::vector<ComposedSong> songs = [] {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(BEATCLASH_SOURCE_DIR "/content/songs")) {
            if (entry.path().extension() == ".song") paths.push_back(entry.path().string());
        }
        // The order of a directory listing is unspecified; sorting keeps the songs in the same
        // order on every machine.
        std::sort(paths.begin(), paths.end());
        std::vector<ComposedSong> result;
        for (const auto& path : paths) {
            SongDescription description = LoadSongDescription(path);
            Score score = Compose(description);
            result.push_back({path, description, score});
        }
        return result;
    }();
    return songs;
}

}  // namespace Beatclash::Content::Testing
