// The folder that holds the player's saved state: --data-dir on the command line, else
// $XDG_DATA_HOME/beatclash, else ~/.local/share/beatclash. Created on first use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class DataDirectory {
 public:
    static constexpr std::string_view STORE_FILE_NAME = "store.sqlite3";

    explicit DataDirectory(std::filesystem::path root);

    // The value of "--data-dir DIR" or "--data-dir=DIR" when given, else DefaultRoot().
    // A later occurrence wins over an earlier one.
    static DataDirectory FromCommandLine(int argc, const char* const* argv);

    // From the environment: XDG_DATA_HOME when it is set to an absolute path, else HOME.
    static std::filesystem::path DefaultRoot();
    // The same rule over given values (either may be null).
    static std::filesystem::path DefaultRoot(const char* xdgDataHome, const char* home);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path StoreFile() const { return root_ / STORE_FILE_NAME; }
    std::filesystem::path File(std::string_view name) const { return root_ / name; }

    // Whether the folder is there; when not, `why` holds the system's reason in its words
    // ("Permission denied", "File name too long").
    struct Made {
        std::string why;
        explicit operator bool() const { return why.empty(); }
    };
    // Creates the folder (and its parents) when missing, readable by the owner only.
    // Logs why when it cannot be made.
    Made EnsureExists() const;

 private:
    std::filesystem::path root_;
};

}  // namespace Beatclash::Platform
