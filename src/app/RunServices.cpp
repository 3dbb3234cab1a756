#include "app/RunServices.h"

#include "economy/GameplayController.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "services/AnalyticsBootstrap.h"
#include "services/AnalyticsTrackingSink.h"
#include "services/NetMonobehavior.h"
#include "services/RemoteConfig.h"

namespace Beatclash::App {

void StartAnalytics(Platform::Engine& engine) {
  AnalyticsEvents::SetSink(&AnalyticsTrackingSink::Instance());
  AnalyticsBootstrap::CreateIn(engine.Scenes().PersistentScene());
}

void StartRunServices(Platform::Engine& engine) {
  Platform::Scene& persistent = engine.Scenes().PersistentScene();
  StartAnalytics(engine);
  SoundMusicManager::CreateIn(persistent);
  // The configuration holder goes first: the heart timer reads its refill time.
  RemoteConfig::CreateIn(persistent);
  VariableSystem::SetHeartRefillMinutesSource([] { return RemoteConfig::Current().TimeGetHeart; });
  GameplayController::CreateIn(persistent);
  // Introduces the device to the remote API server and downloads the configuration when it
  // starts (nothing is sent when no server is set).
  NetMonobehavior::CreateIn(persistent);
}

}  // namespace Beatclash::App
