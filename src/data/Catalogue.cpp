#include "data/Catalogue.h"

#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"
#include "platform/Resources.h"

namespace Beatclash::Data {

void UnloadCatalogue() {
  DataSong::Unload();
  DataBoss::Unload();
  StoryMode::Unload();
  FreeMode::Unload();
  DataSkin::Unload();
  DataQuest::Unload();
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

}  // namespace Beatclash::Data
