// What a run does when its data folder cannot be made (permission denied, a name too long,
// a file in the way): the player is told that progress cannot be saved, and a scripted or
// reported headless run stops at once, since its results could not be kept.
#pragma once

#include <optional>
#include <string>

namespace Beatclash::App {

struct CommandLineOptions;

// The player's words for the save-problem notice, from the system's reason.
std::string DataFolderProblemText(const std::string& why);

// Makes the data folder. When it cannot be made, `problem` gets the notice's words, and a
// headless run with --report or --script gets the exit code 1, after the reason is printed.
std::optional<int> CheckDataFolder(const CommandLineOptions& options, std::string& problem);

}  // namespace Beatclash::App
