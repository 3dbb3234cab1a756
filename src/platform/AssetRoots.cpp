#include "platform/AssetRoots.h"

#include "platform/Log.h"

#include <fstream>
#include <sstream>

namespace Beatclash::Platform {
namespace {

std::vector<std::filesystem::path>& Roots() {
    static std::vector<std::filesystem::path> roots{BEATCLASH_SOURCE_ASSETS, BEATCLASH_GENERATED_ASSETS};
    return roots;
}

}  // namespace

const std::vector<std::filesystem::path>& AssetRootList() { return Roots(); }

void SetAssetRoots(std::vector<std::filesystem::path> roots) { Roots() = std::move(roots); }

void SetAuthoredAssetRoot(const std::filesystem::path& root) {
    if (Roots().empty()) Roots().push_back(root);
    else Roots().front() = root;
}

bool IsSafeAssetPath(std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
    std::filesystem::path path{std::string(relative)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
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
    for (const auto& root : Roots()) {
        std::error_code error;
        auto candidate = root / std::string(relative);
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ReadAssetFile(std::string_view relative) {
    auto path = ResolveAsset(relative);
    if (!path) {
        if (IsSafeAssetPath(relative)) LogError("Missing asset: " + std::string(relative));
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        LogError("Cannot read asset: " + std::string(relative));
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace Beatclash::Platform
