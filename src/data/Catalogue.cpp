/*
 * Treats the separately loaded catalogue assets as one unit, and links the story weeks to the
 * saved-state registry through a callback. Each asset keeps its own loaded state behind Asset()
 * and Unload().
 */
#include "data/Catalogue.h"

#include "base/Log.h"
#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/SongFacts.h"
#include "data/StoryMode.h"
#include "engine/resources/Resources.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::Data {

void UnloadCatalogue() {
    DataSong::Unload();
    DataBoss::Unload();
    StoryMode::Unload();
    FreeMode::Unload();
    DataSkin::Unload();
    DataQuest::Unload();
    SongFactsTable::Unload();
    // With the assets dropped but the file cache kept, a reload could be served the old content.
    Platform::Resources::ClearCache();
}

void LoadCatalogue() {
    DataSong::Asset();
    DataBoss::Asset();
    StoryMode::Asset();
    FreeMode::Asset();
    DataSkin::Asset();
    DataQuest::Asset();
}

void ConnectCatalogueToRegistry() {
    VariableSystem::SetStoryWeekSongsSource([]() -> std::vector<std::vector<std::string>> {
        try {
            // Only a CatalogueError becomes an empty list; other exceptions pass on to the caller.
            return StoryMode::WeekSongNames();
        } catch (const CatalogueError&) {
            return {};  // already logged by the loader
        }
    });
}

}  // namespace Beatclash::Data
