/*
 * Picks the source of the run's settings and installs them as the current ones.
 */
#include "app/GivenSettings.h"

#include "app/CommandLine.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"

#include <iostream>
#include <string>

namespace Beatclash::App {

std::optional<int> LoadSettingsOfTheRun(const CommandLineOptions& options) {
    if (!options.settings) {
        Platform::Settings::SetCurrent(Platform::Settings::Load(options.Folders().SettingsFile()));
        return std::nullopt;
    }
    std::string why;
    auto given = Platform::Settings::LoadGiven(*options.settings, why);
    if (!given) {
        std::cerr << "beatclash: --settings " << options.settings->string() << " " << why << "\n";
        return 2;
    }
    // Reached only once the named file has loaded, so a failed load leaves the current settings
    // untouched.
    Platform::Settings::SetCurrent(std::move(*given));
    return std::nullopt;
}

}  // namespace Beatclash::App
