/*
 * Creates the run's folders and sorts a failure into a notice for the player or an early exit.
 */
#include "app/DataFolderCheck.h"

#include "app/CommandLine.h"
#include "platform/DataDirectory.h"

#include <cctype>
#include <iostream>

namespace Beatclash::App {

std::string DataFolderProblemText(const std::string& why) {
    std::string reason = why;
    // The reason lands mid-sentence, so "Permission denied" becomes "permission denied". The
    // unsigned cast matters because tolower is undefined for negative char values.
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return "the data folder cannot be created (" + reason + ")";
}

std::optional<int> CheckDataFolder(const CommandLineOptions& options, std::string& problem) {
    if (options.skeleton) return std::nullopt;  // the skeleton viewer keeps nothing
    const Platform::DataDirectory::Made made = options.Folders().EnsureExists();
    if (made) return std::nullopt;
    problem = DataFolderProblemText(made.why);
    // Other runs go on, with `problem` filled for the caller to show.
    if (options.headless && (options.report || options.script)) {
        std::cerr << "beatclash: the data folder " << made.folder.string() << " cannot be created: " << made.why
                  << "; nothing of this run could be saved\n";
        return 1;
    }
    return std::nullopt;
}

}  // namespace Beatclash::App
