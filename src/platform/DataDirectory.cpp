#include "platform/DataDirectory.h"

#include "platform/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace Beatclash::Platform {

namespace {

constexpr std::string_view OPTION = "--data-dir";

}  // namespace

DataDirectory::DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}

DataDirectory DataDirectory::FromCommandLine(int argc, const char* const* argv) {
    std::optional<std::filesystem::path> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == OPTION) {
            if (i + 1 < argc) chosen = argv[++i];
        } else if (arg.size() > OPTION.size() && arg.substr(0, OPTION.size()) == OPTION && arg[OPTION.size()] == '=') {
            chosen = std::filesystem::path(arg.substr(OPTION.size() + 1));
        }
    }
    if (chosen && !chosen->empty()) return DataDirectory(*chosen);
    return DataDirectory(DefaultRoot());
}

std::filesystem::path DataDirectory::DefaultRoot() {
    const char* home = std::getenv("HOME");
    std::vector<char> buffer;
    if (home == nullptr || *home == '\0') {
        // No HOME: ask the password database, as the shell would.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        buffer.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
            home = found->pw_dir;
        }
    }
    return DefaultRoot(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path DataDirectory::DefaultRoot(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome != nullptr && *xdgDataHome == '/') {
        return std::filesystem::path(xdgDataHome) / "beatclash";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "beatclash";
    }
    std::error_code ec;
    return std::filesystem::current_path(ec) / ".beatclash";
}

DataDirectory::Made DataDirectory::EnsureExists() const {
    std::error_code ec;
    if (std::filesystem::is_directory(root_, ec)) return {};
    std::filesystem::create_directories(root_, ec);
    if (!ec && !std::filesystem::is_directory(root_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        LogError("Data directory " + root_.string() + " cannot be created: " + ec.message());
        return {ec.message()};
    }
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return {};
}

}  // namespace Beatclash::Platform
