// The shipped catalogue and the shipped characters agree: every opponent's battle and menu
// skeletons load with the animations its classes play, and every shop skin is a skin of the
// player character.
#include "data/DataBoss.h"
#include "data/DataSkin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "gameplay/BoyAnimation.h"
#include "gameplay/EnemyAnimation.h"
#include "gameplay/SetupAnimationCanvas.h"

#include <gtest/gtest.h>

namespace Beatclash::GamePlay {
namespace {

// Checks names held in data and code against the skeleton files by loading each skeleton and
// looking the names up. The animation names come from default-constructed EnemyAnimation and
// BoyAnimation objects, and a duration above zero is what counts as present. The last test goes
// further and runs an engine, using EffectCounter to record when an animation's event arrives.
TEST(CatalogueCharactersTest, EveryOpponentHasItsSkeletonAndAnimations) {
    const EnemyAnimation names;
    ASSERT_GE(Data::DataBoss::Count(), 6);
    for (const auto& boss : Data::DataBoss::GetListBossConfig()) {
        const std::string who(Data::EnumName(boss.nameBoss));
        // Both skeletons of an opponent must carry the same full set of names, the actions
        // included.
        for (const std::string& path : {boss.objEnemy, boss.skeletonBoss}) {
            const auto data = Platform::LoadSkeleton(path);
            ASSERT_TRUE(data) << who << ": " << path;
            for (const std::string& animation : {names.idle, names.Idle_Win}) {
                EXPECT_GT(data->GetAnimationDuration(animation), 0.0f) << who << " " << animation;
            }
            for (const auto& animation : names.action) {
                EXPECT_GT(data->GetAnimationDuration(animation), 0.0f) << who << " " << animation;
            }
        }
    }
}

TEST(CatalogueCharactersTest, EveryShopSkinIsAPlayerSkin) {
    const BoyAnimation names;
    const auto boy = Platform::LoadSkeleton("boy");
    ASSERT_TRUE(boy);
    // Without this minimum, a nearly empty catalogue would skip the loop and pass. The loop starts
    // at 1 to leave out the coin item, so five entries check ids 1 to 4.
    ASSERT_GE(Data::DataSkin::Count(), 5);  // the coin item and four skins or more
    for (int id = 1; id < Data::DataSkin::Count(); ++id) {
        const std::string skin = Data::DataSkin::GetNameSkin(id);
        EXPECT_TRUE(boy->FindSkin(skin)) << "skin item " << id << ": " << skin;
    }
    for (const auto& animation : names.actionMiss) EXPECT_GT(boy->GetAnimationDuration(animation), 0.0f) << animation;
    EXPECT_GT(boy->GetAnimationDuration(names.win), 0.0f);
    EXPECT_GT(boy->GetAnimationDuration(names.lose), 0.0f);
}

// Event receives the skeleton's events by overriding the base class's handler, and ignores those
// with other names. It reads the current engine's clock, the same one the test takes its start
// time from, so the two can be subtracted.
struct EffectCounter : Platform::CloneableComponent<EffectCounter, SetupAnimationCanvas> {
    std::vector<double> effects;  // game times of each "Effect"
    void Event(Platform::SkeletonTrackEntry&, const Platform::EventData& event) override {
        if (event.name == "Effect") effects.push_back(Platform::Engine::Current().GetClock().Time());
    }
};

TEST(CatalogueCharactersTest, TheLockRaisesEffectOnceAsItOpens) {
    Platform::Engine engine{Platform::EngineConfig{}};
    auto& lock = engine.Scenes().PersistentScene().CreateObject("skeletonLock");
    auto& graphic = lock.AddComponent<Platform::SkeletonInterfaceComponent>();
    graphic.skeletonName = "lock";
    graphic.startingAnimation = "idle";
    auto& wrapper = lock.AddComponent<EffectCounter>();
    // This frame runs once the skeleton and starting animation are named, and before the unlock
    // animation is requested and the skeleton is read.
    engine.RunFrame();
    const double start = engine.GetClock().Time();
    wrapper.DoResetAnimation("animUnLock", false);
    // The loop below runs one second of game time past the animation's end, so that a repeated or
    // late event would also be counted.
    const float duration = graphic.GetSkeleton()->Data().GetAnimationDuration("animUnLock");
    while (engine.GetClock().Time() < start + duration + 1.0) engine.RunFrame();
    // Exactly one entry must exist before effects[0] is read; the strict bounds then reject an
    // event at the very start or end.
    ASSERT_EQ(wrapper.effects.size(), 1u);
    EXPECT_GT(wrapper.effects[0] - start, 0.0);
    EXPECT_LT(wrapper.effects[0] - start, duration);
}

}  // namespace
}  // namespace Beatclash::GamePlay
