#include "data/ResourceAsset.h"

#include "base/Log.h"

namespace Beatclash::Data {

void FailToLoadAsset(const std::string& path) {
    const std::string file = AssetFileName(path);
    std::string message;
    if (!Platform::Resources::Find(path, {".json"})) {
        message = file + ": missing (looked in every content root)";
    } else {
        message = file + ": not valid JSON";
    }
    // The content loader has already logged the missing or unreadable file.
    throw CatalogueError(message);
}

void ReportBadAsset(const CatalogueError& error) {
    Platform::LogError(std::string("Catalogue: ") + error.what());
    throw error;
}

}  // namespace Beatclash::Data
