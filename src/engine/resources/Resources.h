// Content loaded by its relative path under the asset roots: text assets, JSON data assets,
// sprites and audio clips. Each is read, parsed or decoded once and then served from a cache.
// Paths may leave out the extension ("SourceData/Song/DataSongs" finds DataSongs.json).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class AudioClip;
struct Sprite;

class Resources {
 public:
    // The whole file as text. Tries the path as given, then with ".txt", ".json" and ".bytes".
    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    // A parsed JSON document. Tries the path as given, then with ".json".
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    // A clip, with only its header read (see AudioClip). Tries the path as given, then with
    // ".ogg" and ".wav". The cache keeps a clip only while it is held.
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

    // A whole picture as a sprite (its pixels load when first drawn). Tries the path as
    // given, then with ".svg" and ".png". Nothing (logged) when missing.
    static std::optional<Sprite> LoadSprite(std::string_view path);

    // The file a path names: the path as given, then with each extension, in every root in
    // turn. A path that would leave the roots is refused (and logged). Nothing when missing.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
    // The same, as the relative path that exists ("art/coin" -> "art/coin.svg").
    static std::optional<std::string> FindRelative(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions);

    // Forgets every cached asset (tests that swap asset roots; content reloads).
    static void ClearCache();
};

}  // namespace Beatclash::Platform
