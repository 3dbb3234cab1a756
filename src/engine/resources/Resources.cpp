/*
 * Finds assets by relative path and loads them into one process-wide cache. A load first turns the
 * requested path into a real file, logging a failure, then looks in the cache, and only on a miss
 * reads and decodes the file and stores the result. Sprites differ: their cache is checked before
 * the file lookup. Loads that fail are not cached, so the next call tries again, while a missing
 * path is logged once until the cache is cleared.
 */
#include "engine/resources/Resources.h"

#include "base/BoundedJson.h"
#include "base/Log.h"
#include "base/RegularFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "platform/AssetRoots.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace Beatclash::Platform {
namespace {

// Keyed by the resolved file, so swapping asset roots never serves a file from the old root.
struct Cache {
    // Guards all the maps below. It is held for map access, never while an asset is read or
    // parsed, so two threads may load the same file at the same time.
    std::mutex mutex;
    std::map<std::filesystem::path, std::shared_ptr<const std::string>> texts;
    std::map<std::filesystem::path, std::shared_ptr<const nlohmann::json>> documents;
    // A clip holds its encoded file: it stays cached only while something still holds it.
    std::map<std::filesystem::path, std::weak_ptr<const AudioClip>> clips;
    // Keyed by the requested path, so a hit returns before any file lookup. The transparent
    // comparator lets a string_view be looked up without building a string.
    std::map<std::string, Sprite, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
};

// Built on first use; the language makes that initialisation happen once even when several threads
// arrive together.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string ExtensionList(std::initializer_list<std::string_view> extensions) {
    std::string list;
    for (auto extension : extensions) {
        if (!list.empty()) list += ", ";
        list += extension;
    }
    return list;
}

// Finds the file or logs why not: a refusal is logged by the root lookup, a missing asset
// here, once per path so a screen that retries each frame does not flood the log.
std::optional<std::filesystem::path> FindOrReport(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) {
    // Find turns down such a path silently, so it is tested here first to get the refusal logged.
    if (!IsSafeAssetPath(path)) {
        ResolveAsset(path);  // logs the refusal
        return std::nullopt;
    }
    auto found = Resources::Find(path, extensions);
    if (found) return found;
    auto& cache = TheCache();
    // The mutex is not recursive: a caller already holding it would deadlock here, which is why
    // the loaders call this before taking the lock.
    std::lock_guard lock(cache.mutex);
    if (cache.reportedMissing.insert(std::string(path)).second) {
        LogError("Missing asset: " + std::string(path) + " (also tried " + ExtensionList(extensions) + ")");
    }
    return std::nullopt;
}

// Text assets (records, charts, translations) are far smaller; a file past this is refused
// rather than read into memory.
constexpr std::size_t MAX_TEXT_ASSET_BYTES = 64u << 20;
// Catalogue records nest a few levels; a deeper document is refused before it is walked.
constexpr int MAX_JSON_ASSET_DEPTH = 128;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string_view path) {
    std::string why;
    auto text = ReadRegularFile(file, MAX_TEXT_ASSET_BYTES, why);
    if (!text) LogError("Cannot read asset: " + std::string(path) + " (" + why + ")");
    return text;
}

}  // namespace

// Tries all names in one root before moving to the next. "art/coin" with ".svg" and ".png" tries
// art/coin, art/coin.svg and art/coin.png in the first root, then the same three in the second, so
// an earlier root wins even when a later one has the exact name.
std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    bool mounted = false;
    // Once a mounted folder claims the path its answer is final, even when it is empty: the roots
    // are not searched as a fallback.
    if (auto found = FindInMountedFolder(path, extensions, mounted); mounted) return found;
    for (const auto& root : AssetRootList()) {
        // With an error code, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code error;
        auto exact = root / std::string(path);
        if (std::filesystem::is_regular_file(exact, error)) return exact;
        for (auto extension : extensions) {
            auto candidate = root / (std::string(path) + std::string(extension));
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::FindRelative(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    bool mounted = false;
    if (auto found = FindInMountedFolder(path, extensions, mounted); mounted) {
        if (!found) return std::nullopt;
        const std::string given(path);
        // The mounted lookup returns a full path, so the extension that matched is worked out from
        // the file name: "art/coin" found as coin.svg gives "art/coin.svg". When no extension
        // fits, the path was matched as given.
        for (auto extension : extensions) {
            if (found->filename().string() ==
                std::filesystem::path(given).filename().string() + std::string(extension)) {
                return given + std::string(extension);
            }
        }
        return given;
    }
    for (const auto& root : AssetRootList()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(root / std::string(path), error)) return std::string(path);
        for (auto extension : extensions) {
            std::string candidate = std::string(path) + std::string(extension);
            if (std::filesystem::is_regular_file(root / candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
    auto& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.sprites.find(path); it != cache.sprites.end()) return it->second;
    }
    // Used only for its logging and early exit; the sprite loader takes a relative path, which
    // FindRelative supplies with the same extensions in the same order.
    if (!FindOrReport(path, {".svg", ".png"})) return std::nullopt;
    auto relative = FindRelative(path, {".svg", ".png"});
    auto sprite = relative ? Sprite::Load(*relative) : std::nullopt;  // logs a picture it cannot size
    if (!sprite) return std::nullopt;
    std::lock_guard lock(cache.mutex);
    cache.sprites.emplace(std::string(path), *sprite);
    return sprite;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    auto file = FindOrReport(path, {".txt", ".json", ".bytes"});
    if (!file) return nullptr;
    auto& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.texts.find(*file); it != cache.texts.end()) return it->second;
    }
    auto text = ReadWholeFile(*file, path);
    if (!text) return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*text));
    std::lock_guard lock(cache.mutex);
    // If another thread stored this file meanwhile, emplace keeps that entry and returns it, so
    // callers share one copy and this one is dropped.
    return cache.texts.emplace(*file, std::move(shared)).first->second;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto file = FindOrReport(path, {".json"});
    if (!file) return nullptr;
    auto& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.documents.find(*file); it != cache.documents.end()) return it->second;
    }
    // Read directly rather than through LoadText, so the raw text is freed after parsing instead
    // of staying in the text cache.
    auto text = ReadWholeFile(*file, path);
    if (!text) return nullptr;
    if (JsonNestingDepth(*text, MAX_JSON_ASSET_DEPTH) > MAX_JSON_ASSET_DEPTH) {
        LogError("Bad JSON asset " + std::string(path) + ": nested deeper than " +
                 std::to_string(MAX_JSON_ASSET_DEPTH) + " levels");
        return nullptr;
    }
    // With exceptions off, bad text gives a discarded value rather than a throw.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        // Parse again with exceptions on, only to name where the text goes wrong.
        std::string reason = "not valid JSON";
        try {
            auto thrown = nlohmann::json::parse(*text);
            (void)thrown;
        } catch (const nlohmann::json::parse_error& error) {
            reason = error.what();
        }
        LogError("Bad JSON asset " + std::string(path) + ": " + reason);
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(document));
    std::lock_guard lock(cache.mutex);
    return cache.documents.emplace(*file, std::move(shared)).first->second;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    auto file = FindOrReport(path, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(*file); it != cache.clips.end()) {
            // An expired entry yields null here and falls through to a fresh load.
            if (auto held = it->second.lock()) return held;
        }
    }
    auto bytes = ReadWholeFile(*file, path);
    if (!bytes) return nullptr;
    // Only the header is read here; the samples are decoded when first needed, or streamed.
    auto clip = AudioClip::Open(std::make_shared<const std::string>(std::move(*bytes)), std::string(path), *file);
    if (!clip) return nullptr;  // the decoder logged why
    std::lock_guard lock(cache.mutex);
    // Swept on each insert, so clips that nobody holds any more do not leave dead keys piling up.
    std::erase_if(cache.clips, [](const auto& entry) { return entry.second.expired(); });
    // Assignment, not emplace: of two threads loading the same clip, the later one replaces the
    // cached entry, and both clips stay valid for their holders.
    cache.clips[*file] = clip;
    return clip;
}

// Drops only the cache's own references; text, documents and clips already handed out live on with
// their holders. Missing paths will be logged again.
void Resources::ClearCache() {
    auto& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.texts.clear();
    cache.documents.clear();
    cache.clips.clear();
    cache.sprites.clear();
    cache.reportedMissing.clear();
}

}  // namespace Beatclash::Platform
