// The exit codes of the game, as the README lists them for scripts and testers.
#pragma once

namespace Beatclash::App {

// 0: the run did what it was asked (a battle reported, a script reached its end, ...).
// 1: it could not: content or a chart that cannot be read, a failed expectation of a
//    script, an output (report, screenshot) that could not be written whole.
// 2: the command line or a script is malformed.
inline constexpr int EXIT_DATA_FOLDER_IN_USE = 3;  // another game runs with the same data folder

}  // namespace Beatclash::App
