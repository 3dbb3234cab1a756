/*
 * Turns a chart file on disk into a parsed Root, reporting a folder, an unreadable file or bad
 * text as a ChartError.
 */
#include "chart/Song.h"

#include "chart/ChartError.h"
#include "chart/Root.h"

#include "base/RegularFile.h"

namespace Beatclash::Json {

Song::Song(std::optional<std::string> player2, std::optional<std::string> player1, float speed, bool voices,
           std::optional<std::string> songName, std::int64_t bpm)
    : Player2(std::move(player2)),
      Player1(std::move(player1)),
      Speed(speed),
      NeedsVoices(voices),
      SongSong(std::move(songName)),
      Bpm(bpm) {}

Root Song::LoadSong(const std::filesystem::path& filePath) {
    std::error_code ec;
    // The error_code overload does not throw when the path cannot be examined: it returns false,
    // and the read below then supplies the reason.
    if (std::filesystem::is_directory(filePath, ec)) throw ChartError("Chart file is a folder: " + filePath.string());
    std::string why;
    const auto text = Platform::ReadRegularFile(filePath, Root::MAX_BYTES, why);
    if (!text) throw ChartError("Chart file cannot be read: " + filePath.string() + " (" + why + ")");
    return Root::Parse(*text);
}

}  // namespace Beatclash::Json
