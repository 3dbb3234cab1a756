#include "app/RunServices.h"

#include "economy/GameplayController.h"
#include "options/SoundMusicManager.h"

namespace Beatclash::App {

void StartRunServices(Platform::Engine& engine) {
  Platform::Scene& persistent = engine.Scenes().PersistentScene();
  SoundMusicManager::CreateIn(persistent);
  GameplayController::CreateIn(persistent);
}

}  // namespace Beatclash::App
