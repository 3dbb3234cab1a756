// Where the player's files live. Three folders, after the desktop's base-directory rules:
//   Root()        the saved state and the player's songs: $XDG_DATA_HOME/beatclash, else
//                 ~/.local/share/beatclash
//   ConfigRoot()  settings.json: $XDG_CONFIG_HOME/beatclash, else ~/.config/beatclash
//   StateRoot()   the journals (ads.jsonl, analytics.jsonl): $XDG_STATE_HOME/beatclash, else
//                 ~/.local/state/beatclash
// An XDG value that is not an absolute path is ignored. "--data-dir DIR" puts all three in DIR.
// Folders are created on first use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class DataDirectory {
 public:
    static constexpr std::string_view STORE_FILE_NAME = "store.sqlite3";
    static constexpr std::string_view SETTINGS_FILE_NAME = "settings.json";
    // The journals of the state folder: the ad log, and the analytics journal with its rotated part.
    static constexpr std::string_view ADS_JOURNAL_FILE_NAME = "ads.jsonl";
    static constexpr std::string_view ANALYTICS_JOURNAL_FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view ANALYTICS_ROTATED_FILE_NAME = "analytics.1.jsonl";

    // The environment the default folders come from; any value may be null.
    struct Environment {
        const char* dataHome = nullptr;    // XDG_DATA_HOME
        const char* configHome = nullptr;  // XDG_CONFIG_HOME
        const char* stateHome = nullptr;   // XDG_STATE_HOME
        const char* home = nullptr;        // HOME
    };

    // Everything in one folder, as --data-dir asks.
    explicit DataDirectory(std::filesystem::path root);
    DataDirectory(std::filesystem::path root, std::filesystem::path configRoot, std::filesystem::path stateRoot);

    // The folders of this process's environment (HOME falls back to the password database).
    static DataDirectory Default();
    // The same rules over given values.
    static DataDirectory Default(const Environment& environment);

    // "--data-dir DIR" or "--data-dir=DIR" when given (a later one wins), else Default().
    static DataDirectory FromCommandLine(int argc, const char* const* argv);

    // Root() of Default() and of Default(environment) with only XDG_DATA_HOME and HOME.
    static std::filesystem::path DefaultRoot();
    static std::filesystem::path DefaultRoot(const char* xdgDataHome, const char* home);

    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& ConfigRoot() const { return configRoot_; }
    const std::filesystem::path& StateRoot() const { return stateRoot_; }

    std::filesystem::path StoreFile() const { return root_ / STORE_FILE_NAME; }
    std::filesystem::path File(std::string_view name) const { return root_ / name; }
    // settings.json in ConfigRoot(); while an older data folder's copy could not be moved
    // there, that copy, so the game goes on reading what the player has.
    std::filesystem::path SettingsFile() const;
    // A journal in StateRoot(), with the same rule for an older copy left in Root().
    std::filesystem::path JournalFile(std::string_view name) const;

    // Whether the folders are there; when one is not, `why` holds the system's reason in its
    // words ("Permission denied", "File name too long").
    struct Made {
        std::string why;
        std::filesystem::path folder;  // the one that cannot be made
        explicit operator bool() const { return why.empty(); }
    };
    // Creates the three folders (and their parents) when missing, readable by the owner only.
    // Logs why when one cannot be made.
    Made EnsureExists() const;

    // The files an older version kept in the data folder and where they belong now.
    struct OldFile {
        std::string name;
        std::filesystem::path from;
        std::filesystem::path to;
    };
    std::vector<OldFile> OldFiles() const;

    // Moves the settings and journals an older version kept in Root() to ConfigRoot() and
    // StateRoot(), once: each move is logged; a file already at its new place is never
    // overwritten, and one that cannot be moved stays where it is, where the game reads it.
    // Returns the names of the files moved.
    std::vector<std::string> MoveOldFiles() const;

 private:
    // `name` in `folder`, unless it is missing there and an unmoved copy is in Root().
    std::filesystem::path Placed(const std::filesystem::path& folder, std::string_view name) const;

    std::filesystem::path root_;
    std::filesystem::path configRoot_;
    std::filesystem::path stateRoot_;
};

}  // namespace Beatclash::Platform
