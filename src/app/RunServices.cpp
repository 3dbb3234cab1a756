#include "app/RunServices.h"

#include "economy/GameplayController.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "promo/CC_PushMoreGames.h"
#include "services/AnalyticsBootstrap.h"
#include "services/AnalyticsTrackingSink.h"
#include "services/NetMonobehavior.h"
#include "services/RemoteConfig.h"
#include "services/SceneTime.h"

namespace Beatclash::App {

void StartAnalytics(Platform::Engine& engine) {
    AnalyticsEvents::SetSink(&AnalyticsTrackingSink::Instance());
    AnalyticsBootstrap::CreateIn(engine.Scenes().PersistentScene());
    // The battle's play time reported with its win or loss: the time since its scene loaded.
    SceneTime::CreateIn(engine.Scenes().PersistentScene());
}

void StartNetServices(Platform::Engine& engine) {
    Platform::Scene& persistent = engine.Scenes().PersistentScene();
    // The configuration holder goes before the heart timer, which reads its refill time.
    RemoteConfig::CreateIn(persistent);
    VariableSystem::SetHeartRefillMinutesSource([] { return RemoteConfig::Current().TimeGetHeart; });
    // Introduces the device to the remote API server and downloads the configuration when it
    // starts (nothing is sent when no server is set).
    NetMonobehavior::CreateIn(persistent);
    // The more-games list, downloaded a second after the start, and the promoted game.
    CC_PushMoreGames::CreateIn(persistent);
}

void StartRunServices(Platform::Engine& engine) {
    Platform::Scene& persistent = engine.Scenes().PersistentScene();
    StartAnalytics(engine);
    SoundMusicManager::CreateIn(persistent);
    StartNetServices(engine);
    GameplayController::CreateIn(persistent);
}

}  // namespace Beatclash::App
