// The "song" object of a chart: the characters, scroll speed, tempo and the sections.
#pragma once

#include "chart/AnyValue.h"
#include "chart/Note.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Beatclash::Json {

struct Root;

struct Song {
    Song() = default;
    Song(std::optional<std::string> player2, std::optional<std::string> player1, float speed, bool voices,
         std::optional<std::string> songName, std::int64_t bpm);

    // Reads a chart file; throws ChartError when it cannot be read or parsed.
    static Root LoadSong(const std::filesystem::path& filePath);

    std::optional<std::string> Player2;  // the opponent's character id
    std::optional<std::string> Player1;  // the player's character id
    float Speed = 0.0f;
    bool NeedsVoices = false;
    std::optional<std::vector<AnyValue>> SectionLengths;
    std::optional<std::string> SongSong;  // the song's name
    // The sections in play order; an element is null where the chart holds null.
    std::optional<std::vector<std::shared_ptr<Note>>> Notes;
    std::int64_t Bpm = 0;
    std::int64_t Sections = 0;
};

}  // namespace Beatclash::Json
