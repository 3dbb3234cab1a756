/*
 * Turns relative asset names into files on disk. Two process-wide lists stand behind each lookup:
 * the content roots and the mounted folders. ReadAssetFile goes through ResolveAsset, which checks
 * the path, then asks the mounts, and turns to the roots only when no mount claims the first
 * segment. Neither list has a lock, so changing one must not overlap a lookup on another thread.
 */
#include "platform/AssetRoots.h"

#include "base/Log.h"

#include <fstream>
#include <sstream>

namespace Beatclash::Platform {
namespace {

// Built on the first call, so it is ready even for static initialisers elsewhere.
std::vector<std::filesystem::path>& Roots() {
    static std::vector<std::filesystem::path> roots{BEATCLASH_SOURCE_ASSETS, BEATCLASH_GENERATED_ASSETS};
    return roots;
}

struct Mount {
    std::string name;
    std::filesystem::path folder;
};

std::vector<Mount>& Mounts() {
    static std::vector<Mount> mounts;
    return mounts;
}

// A regular file below `folder` reached without any symbolic link on the way.
bool IsPlainFileBelow(const std::filesystem::path& folder, const std::filesystem::path& rest) {
    std::error_code error;
    // The walk starts below `folder`, so the mounted folder itself may be a link.
    std::filesystem::path at = folder;
    for (const auto& part : rest) {
        at /= part;
        const auto status = std::filesystem::symlink_status(at, error);
        if (error || std::filesystem::is_symlink(status)) return false;
    }
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(at, error)) && !error;
}

}  // namespace

void MountAssetFolder(std::string_view name, const std::filesystem::path& folder) {
    auto& mounts = Mounts();
    // Dropping the old entry first keeps names unique: mounting a name again replaces its folder.
    std::erase_if(mounts, [&](const Mount& m) { return m.name == name; });
    if (!folder.empty()) mounts.push_back({std::string(name), folder});
}

std::optional<std::filesystem::path> FindInMountedFolder(std::string_view relative,
                                                         std::initializer_list<std::string_view> extensions,
                                                         bool& mounted) {
    mounted = false;
    const std::size_t slash = relative.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view first = relative.substr(0, slash);
    for (const Mount& mount : Mounts()) {
        if (mount.name != first) continue;
        mounted = true;
        if (!IsSafeAssetPath(relative)) return std::nullopt;
        const std::string rest(relative.substr(slash + 1));
        if (rest.empty()) return std::nullopt;
        if (IsPlainFileBelow(mount.folder, rest)) return mount.folder / rest;
        for (auto extension : extensions) {
            const std::string candidate = rest + std::string(extension);
            if (IsPlainFileBelow(mount.folder, candidate)) return mount.folder / candidate;
        }
        // The mount's name decides: a miss ends here with `mounted` still true, which tells the
        // caller not to look elsewhere.
        return std::nullopt;
    }
    return std::nullopt;
}

const std::vector<std::filesystem::path>& AssetRootList() { return Roots(); }

std::optional<std::filesystem::path> InstalledAssetRoot() {
    std::error_code error;
    // Linux's link to the running program: /usr/bin/game leads to /usr/share/beatclash/assets.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const auto root = program.parent_path().parent_path() / "share" / "beatclash" / "assets";
    if (!std::filesystem::is_directory(root, error)) return std::nullopt;
    return root;
}

void SetAssetRoots(std::vector<std::filesystem::path> roots) { Roots() = std::move(roots); }

void SetAuthoredAssetRoot(const std::filesystem::path& root) {
    // SetAssetRoots can leave the list empty, and front() on an empty vector is undefined.
    if (Roots().empty())
        Roots().push_back(root);
    else
        Roots().front() = root;
}

bool IsSafeAssetPath(std::string_view relative) {
    // System calls stop at a NUL, so the file opened would differ from the name checked.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
    std::filesystem::path path{std::string(relative)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b/c.png" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveAsset(std::string_view relative) {
    if (!IsSafeAssetPath(relative)) {
        LogError("Refused asset path outside the assets folder: " + std::string(relative));
        return std::nullopt;
    }
    bool mounted = false;
    // The test is on `mounted`, not `found`, so a file missing from a mount is not searched for in
    // the roots.
    if (auto found = FindInMountedFolder(relative, {}, mounted); mounted) return found;
    for (const auto& root : Roots()) {
        // An error on one root only moves the search to the next.
        std::error_code error;
        auto candidate = root / std::string(relative);
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ReadAssetFile(std::string_view relative) {
    auto path = ResolveAsset(relative);
    if (!path) {
        // ResolveAsset has already logged a refused path; this test prevents a second message.
        if (IsSafeAssetPath(relative)) LogError("Missing asset: " + std::string(relative));
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        LogError("Cannot read asset: " + std::string(relative));
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and sets only the stream's fail bit, so the result is an empty
    // string, not nothing.
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace Beatclash::Platform
