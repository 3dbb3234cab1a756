/*
 * Turns a skeleton name or asset path into shared, read-only data, going to the file only when the
 * cache has no entry for that text. A load resolves the text to a file, parses it with the file's
 * folder as the image prefix, and stores the outcome. Listing skeletons bypasses the cache and
 * scans the asset roots on disk.
 */
#include "engine/skeleton/SkeletonLibrary.h"

#include "base/Log.h"
#include "engine/skeleton/SkeletonJson.h"
#include "platform/AssetRoots.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace Beatclash::Platform {

namespace {

// The transparent std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

// Slashes and spaces fail the test, so "boy_2" passes and "my boy" does not.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

}  // namespace

std::string SkeletonAssetPath(std::string_view skeletonName) {
    return "skeletons/" + std::string(skeletonName) + "/" + std::string(skeletonName) + ".json";
}

std::shared_ptr<const SkeletonData> LoadSkeleton(std::string_view skeletonNameOrPath) {
    if (skeletonNameOrPath.empty()) return nullptr;
    auto& cache = Cache();
    if (const auto found = cache.find(skeletonNameOrPath); found != cache.end()) return found->second;
    const bool isPath = skeletonNameOrPath.find('/') != std::string_view::npos;
    std::shared_ptr<const SkeletonData> loaded;
    if (!isPath && !IsPlainName(skeletonNameOrPath)) {
        LogError("Refused skeleton name: " + std::string(skeletonNameOrPath));
    } else {
        const std::string file = isPath ? std::string(skeletonNameOrPath) : SkeletonAssetPath(skeletonNameOrPath);
        // For "skeletons/boy/boy.json" this keeps the last slash and gives "skeletons/boy/"; the
        // stem below is then "boy.json", and an unnamed skeleton becomes "boy".
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        if (const auto text = ReadAssetFile(file)) {
            auto result = ParseSkeletonJson(*text, folder);
            if (result.data) {
                if (result.data->name.empty()) {
                    const std::string stem = file.substr(folder.size());
                    result.data->name = stem.substr(0, stem.rfind('.'));
                }
                loaded = std::make_shared<const SkeletonData>(std::move(*result.data));
            } else {
                LogError("Skeleton " + file + ": " + result.error);
            }
        }
    }
    // Failures are stored as null too, so a repeated request ends at the find above without
    // another read or log line.
    cache.emplace(std::string(skeletonNameOrPath), loaded);
    return loaded;
}

std::vector<std::string> ListSkeletons() {
    std::vector<std::string> names;
    for (const auto& root : AssetRootList()) {
        std::error_code error;
        const auto folder = root / "skeletons";
        if (!std::filesystem::is_directory(folder, error)) continue;
        for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = item.path().filename().string();
            if (item.is_directory(error) && std::filesystem::is_regular_file(item.path() / (name + ".json"), error)) {
                names.push_back(name);
            }
        }
    }
    // std::unique drops only adjacent duplicates, so a name found under two roots must be sorted
    // together first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Data still held through a shared_ptr elsewhere outlives this.
void ClearSkeletonCache() { Cache().clear(); }

}  // namespace Beatclash::Platform
