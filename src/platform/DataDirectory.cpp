/*
 * Works out the data, config and state folders from the environment or the command line, creates
 * them, and brings over files that still lie in the data folder. The folders are fixed at
 * construction; after that the methods only read them and look at the disk. MoveOldFiles and the
 * path lookups follow one rule: a file at its new place wins, and an old copy counts only while
 * the new place is empty. So a move that fails leaves the old copy in use, and when all folders
 * are the same there is nothing to move.
 */
#include "platform/DataDirectory.h"

#include "base/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace Beatclash::Platform {

namespace {

constexpr std::string_view OPTION = "--data-dir";
constexpr std::string_view FOLDER = "beatclash";

// The journals, the rotated analytics file included, move with the folder they live in.
constexpr std::string_view JOURNALS[] = {DataDirectory::ADS_JOURNAL_FILE_NAME,
                                         DataDirectory::ANALYTICS_JOURNAL_FILE_NAME,
                                         DataDirectory::ANALYTICS_ROTATED_FILE_NAME};

// $VARIABLE/beatclash when the value is an absolute path, else HOME/fallback/beatclash, else
// a folder in the working directory.
std::filesystem::path BaseFolder(const char* value, const char* home, const std::filesystem::path& fallback) {
    // An empty or relative value fails this test and counts as unset. With HOME /home/p and
    // fallback .config, "/srv/c" gives /srv/c/beatclash, while "c" gives
    // /home/p/.config/beatclash.
    if (value != nullptr && *value == '/') return std::filesystem::path(value) / FOLDER;
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / fallback / FOLDER;
    std::error_code ec;
    // The fallback is left out here, so without a home each folder that gets this far is the same
    // one.
    return std::filesystem::current_path(ec) / ".beatclash";
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link counts as present and is not replaced
    // by a move. A path that cannot be examined counts as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Empty when the folder is there, else the system's reason.
std::string MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that is already there keeps the permissions it has; a link to a folder is accepted
    // as well.
    if (std::filesystem::is_directory(folder, ec)) return {};
    std::filesystem::create_directories(folder, ec);
    if (!ec && !std::filesystem::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        LogError("Data directory " + folder.string() + " cannot be created: " + ec.message());
        return ec.message();
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return {};
}

// Renames `from` to `to`; across file systems, copies it beside `to` under a temporary name,
// renames that into place, then removes `from`. Either the file is at `to` whole and gone from
// `from`, or `from` is untouched.
std::error_code MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    // Success returns here too, with an empty code. Only a move between file systems goes on to
    // the copy.
    if (ec != std::errc::cross_device_link) return ec;
    // Lying in the same folder as `to`, it can be renamed into place in one step, so a
    // half-written copy is never seen under the final name.
    const std::filesystem::path partial = to.string() + ".moving";
    ec.clear();
    // A partial copy left by an interrupted run is simply overwritten.
    std::filesystem::copy_file(from, partial, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(partial, to, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return ec;
    }
    std::filesystem::remove(from, ec);
    return {};
}

}  // namespace

// Three equal folders also switch off the handling of old copies in Placed and OldFiles.
DataDirectory::DataDirectory(std::filesystem::path root) : root_(root), configRoot_(root), stateRoot_(root) {}

DataDirectory::DataDirectory(std::filesystem::path root, std::filesystem::path configRoot,
                             std::filesystem::path stateRoot)
    : root_(std::move(root)), configRoot_(std::move(configRoot)), stateRoot_(std::move(stateRoot)) {}

DataDirectory DataDirectory::Default() {
    const char* home = std::getenv("HOME");
    // Declared outside the block because `home` may point into it until the paths have been built.
    std::vector<char> buffer;
    if (home == nullptr || *home == '\0') {
        // No HOME: ask the password database, as the shell would.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf gives -1 when the system names no size; 16384 bytes are used then.
        buffer.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry also returns 0, with `found` left null, so both are checked.
        // `home` then stays as it was and BaseFolder decides.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
            home = found->pw_dir;
        }
    }
    return Default({.dataHome = std::getenv("XDG_DATA_HOME"),
                    .configHome = std::getenv("XDG_CONFIG_HOME"),
                    .stateHome = std::getenv("XDG_STATE_HOME"),
                    .home = home});
}

DataDirectory DataDirectory::Default(const Environment& environment) {
    return DataDirectory(
        BaseFolder(environment.dataHome, environment.home, std::filesystem::path(".local") / "share"),
        BaseFolder(environment.configHome, environment.home, ".config"),
        BaseFolder(environment.stateHome, environment.home, std::filesystem::path(".local") / "state"));
}

DataDirectory DataDirectory::FromCommandLine(int argc, const char* const* argv) {
    std::optional<std::filesystem::path> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == OPTION) {
            // Steps over the value so that it is not read as an option itself. A final
            // "--data-dir" with nothing after it is ignored.
            if (i + 1 < argc) chosen = argv[++i];
        } else if (arg.size() > OPTION.size() && arg.substr(0, OPTION.size()) == OPTION && arg[OPTION.size()] == '=') {
            // The '=' test keeps a longer option such as "--data-directory" from matching.
            chosen = std::filesystem::path(arg.substr(OPTION.size() + 1));
        }
    }
    // An empty value means the default folders, even after an earlier usable one: "--data-dir a
    // --data-dir=" ends in Default().
    if (chosen && !chosen->empty()) return DataDirectory(*chosen);
    return Default();
}

std::filesystem::path DataDirectory::DefaultRoot() { return Default().Root(); }

std::filesystem::path DataDirectory::DefaultRoot(const char* xdgDataHome, const char* home) {
    return Default({.dataHome = xdgDataHome, .home = home}).Root();
}

std::filesystem::path DataDirectory::Placed(const std::filesystem::path& folder, std::string_view name) const {
    const std::filesystem::path placed = folder / name;
    // With no copy in either place the new path is returned, so a file created through it starts
    // out where it belongs.
    if (folder == root_ || Exists(placed)) return placed;
    const std::filesystem::path old = root_ / name;
    return Exists(old) ? old : placed;
}

std::filesystem::path DataDirectory::SettingsFile() const { return Placed(configRoot_, SETTINGS_FILE_NAME); }

std::filesystem::path DataDirectory::JournalFile(std::string_view name) const { return Placed(stateRoot_, name); }

// Stops at the first folder that fails and reports that one; those after it are not tried. Equal
// folders do no harm, as the later rounds find the folder already there.
DataDirectory::Made DataDirectory::EnsureExists() const {
    for (const std::filesystem::path* folder : {&root_, &configRoot_, &stateRoot_}) {
        std::string why = MakeFolder(*folder);
        if (!why.empty()) return {std::move(why), *folder};
    }
    return {};
}

// Lists the possible moves without looking at the disk, so the files named need not exist.
std::vector<DataDirectory::OldFile> DataDirectory::OldFiles() const {
    std::vector<OldFile> files;
    if (configRoot_ != root_) {
        files.push_back(
            {std::string(SETTINGS_FILE_NAME), root_ / SETTINGS_FILE_NAME, configRoot_ / SETTINGS_FILE_NAME});
    }
    if (stateRoot_ != root_) {
        for (std::string_view name : JOURNALS) files.push_back({std::string(name), root_ / name, stateRoot_ / name});
    }
    return files;
}

// Each file is handled on its own, so one that fails does not hold back the rest. A second run
// finds the moved files gone from the old place and skips them.
std::vector<std::string> DataDirectory::MoveOldFiles() const {
    std::vector<std::string> moved;
    for (const OldFile& file : OldFiles()) {
        if (!Exists(file.from)) continue;
        // Checked before MoveFile because a rename would silently replace the file at the target.
        if (Exists(file.to)) {
            LogWarning("Data directory: " + file.from.string() + " is left where it is: " + file.to.string() +
                       " already exists and is the one read");
            continue;
        }
        // Makes the target folder itself, so EnsureExists need not have run before.
        if (!MakeFolder(file.to.parent_path()).empty()) {
            LogWarning("Data directory: " + file.from.string() + " stays where it is and is read there");
            continue;
        }
        if (const std::error_code ec = MoveFile(file.from, file.to)) {
            LogWarning("Data directory: " + file.from.string() + " cannot be moved to " + file.to.string() + " (" +
                       ec.message() + "); it stays where it is and is read there");
            continue;
        }
        LogInfo("Data directory: moved " + file.from.string() + " to " + file.to.string());
        moved.push_back(file.name);
    }
    return moved;
}

}  // namespace Beatclash::Platform
