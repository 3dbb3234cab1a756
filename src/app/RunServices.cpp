#include "app/RunServices.h"

#include "economy/GameplayController.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "services/RemoteConfig.h"

namespace Beatclash::App {

void StartRunServices(Platform::Engine& engine) {
  Platform::Scene& persistent = engine.Scenes().PersistentScene();
  SoundMusicManager::CreateIn(persistent);
  // The configuration holder goes first: the heart timer reads its refill time.
  RemoteConfig::CreateIn(persistent);
  VariableSystem::SetHeartRefillMinutesSource([] { return RemoteConfig::Current().TimeGetHeart; });
  GameplayController::CreateIn(persistent);
}

}  // namespace Beatclash::App
