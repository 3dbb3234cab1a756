// The shipped catalogue and the shipped characters agree: every opponent's battle and menu
// skeletons load with the animations its classes play, and every shop skin is a skin of the
// player character.
#include "data/DataBoss.h"
#include "data/DataSkin.h"
#include "gameplay/BoyAnimation.h"
#include "gameplay/EnemyAnimation.h"
#include "platform/SkeletonLibrary.h"

#include <gtest/gtest.h>

namespace Beatclash::GamePlay {
namespace {

TEST(CatalogueCharactersTest, EveryOpponentHasItsSkeletonAndAnimations) {
    const EnemyAnimation names;
    ASSERT_GE(Data::DataBoss::Count(), 6);
    for (const auto& boss : Data::DataBoss::GetListBossConfig()) {
        const std::string who(Data::EnumName(boss.nameBoss));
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
    ASSERT_GE(Data::DataSkin::Count(), 5);  // the coin item and four skins or more
    for (int id = 1; id < Data::DataSkin::Count(); ++id) {
        const std::string skin = Data::DataSkin::GetNameSkin(id);
        EXPECT_TRUE(boy->FindSkin(skin)) << "skin item " << id << ": " << skin;
    }
    for (const auto& animation : names.actionMiss) EXPECT_GT(boy->GetAnimationDuration(animation), 0.0f) << animation;
    EXPECT_GT(boy->GetAnimationDuration(names.win), 0.0f);
    EXPECT_GT(boy->GetAnimationDuration(names.lose), 0.0f);
}

}  // namespace
}  // namespace Beatclash::GamePlay
