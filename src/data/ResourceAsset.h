// A catalogue asset loaded on first use and kept for the life of the process. Reading its
// value loads the JSON data asset at `path` (through the content roots) when nothing is
// cached, and throws a CatalogueError naming the file when it is missing or malformed; a
// failed load is not cached, so fixing the file and asking again works.
#pragma once

#include "data/CatalogueError.h"
#include "data/CatalogueReader.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Beatclash::Data {

// Reports why an asset could not be read: missing, or not valid JSON.
[[noreturn]] void FailToLoadAsset(const std::string& path);
// Logs a malformed asset's error once, then passes it on.
[[noreturn]] void ReportBadAsset(const CatalogueError& error);

template <typename T>
class ResourceAsset {
 public:
    // `read(reader, asset)` fills the asset from its top-level object.
    using ReadFunction = void (*)(const CatalogueReader&, T&);

    ResourceAsset(std::string resourcePath, ReadFunction read) : path(std::move(resourcePath)), read_(read) {}

    const T& Value() {
        if (!asset) {
            const auto document = Platform::Resources::LoadJson(path);
            if (!document) FailToLoadAsset(path);
            auto loaded = std::make_unique<T>();
            try {
                read_(CatalogueReader(*document, AssetFileName(path)), *loaded);
            } catch (const CatalogueError& error) {
                ReportBadAsset(error);
            }
            asset = std::move(loaded);
        }
        return *asset;
    }

    // Forgets the cached object; the next read loads the file again.
    void Unload() { asset.reset(); }

    std::string path;
    std::unique_ptr<T> asset;

 private:
    ReadFunction read_;
};

}  // namespace Beatclash::Data
