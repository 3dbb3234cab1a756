// The game's command line, parsed into one struct. Every option of the contract is here;
// bad values give one clear error line and no options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "platform/DataDirectory.h"

namespace Beatclash::App {

enum class PlayMode { Free, Story };
enum class PlayDifficulty { Easy, Normal, Hard };

struct CommandLineOptions {
    bool headless = false;
    int fps = 60;
    std::optional<std::uint64_t> seed;
    std::optional<Platform::LocalDateTime> now;
    // The saved state's, the settings' and the journals' folders: the desktop's defaults, or
    // all three the folder given with --data-dir.
    std::filesystem::path dataDir;
    std::filesystem::path configDir;
    std::filesystem::path stateDir;
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> assets;

    std::optional<std::string> play;  // a catalogue song name
    PlayMode mode = PlayMode::Free;
    std::optional<int> week;
    PlayDifficulty difficulty = PlayDifficulty::Normal;
    std::optional<std::filesystem::path> chart;
    bool autoplay = false;
    bool noDie = false;

    std::optional<std::filesystem::path> input;  // a replay of lane presses
    std::optional<std::string> report;           // a file, or "-" for standard output
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> at;  // game seconds
    bool catalogue = false;

    std::optional<std::string> skeleton;   // the skeleton viewer: a skeleton by name
    std::optional<std::string> animation;  // and the animation it plays

    std::optional<std::filesystem::path> frameLog;  // each frame's real duration, step by step

    Platform::LogLevel logLevel = Platform::LogLevel::Info;
    bool help = false;
    bool version = false;

    Platform::DataDirectory Folders() const { return Platform::DataDirectory(dataDir, configDir, stateDir); }
};

struct CommandLineResult {
    std::optional<CommandLineOptions> options;
    std::string error;  // set when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments);
CommandLineResult ParseCommandLine(int argc, char** argv);  // argv[0] is skipped
std::string CommandLineUsage();

// $XDG_DATA_HOME/beatclash, else ~/.local/share/beatclash (the data directory's rule).
std::filesystem::path DefaultDataDir();

// "YYYY-MM-DDTHH:MM:SS" (or a space for the T) as a local date and time; nothing when
// malformed or not a real date.
std::optional<Platform::LocalDateTime> ParseLocalDateTime(std::string_view text);

}  // namespace Beatclash::App
