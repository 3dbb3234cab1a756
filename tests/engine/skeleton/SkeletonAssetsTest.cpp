// The game's own skeleton files: every one loads, names only pictures that exist, and has the
// animations and skins the battle and the menus ask for.
#include "engine/skeleton/SkeletonLibrary.h"
#include "platform/AssetRoots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Beatclash::Platform {
namespace {

const std::vector<std::string> EVERY_CHARACTER_ANIMATION = {"idle", "left", "down", "up", "right", "win", "lose"};
const std::vector<std::string> PLAYER_ONLY = {"miss_left", "miss_down", "miss_up", "miss_right"};

// Looks for the prefix at position 0 only: "Boss04" matches, while a name with "Boss" further in
// does not.
bool IsOpponent(const std::string& name) { return name.rfind("Boss", 0) == 0; }

TEST(SkeletonAssetsTest, EverySkeletonLoadsAndItsPicturesExist) {
    const auto names = ListSkeletons();
    // An empty listing would let the loop below pass without checking a skeleton.
    ASSERT_GE(names.size(), 9u);
    for (const auto& name : names) {
        const auto data = LoadSkeleton(name);
        ASSERT_TRUE(data) << name;
        // Gathers pictures from every skin, not just the default one; the set means a picture
        // shared by several attachments is looked up once.
        std::set<std::string> images;
        for (const auto& skin : data->skins) {
            for (const auto& slot : skin.slots) {
                for (const auto& [attachmentName, attachment] : slot) {
                    // An attachment may have no picture, in which case there is nothing to
                    // resolve.
                    if (!attachment.image.empty()) images.insert(attachment.image);
                }
            }
        }
        EXPECT_FALSE(images.empty()) << name;
        for (const auto& image : images) EXPECT_TRUE(ResolveAsset(image)) << name << ": " << image;
    }
}

TEST(SkeletonAssetsTest, CharactersHaveEveryAnimationTheBattleAsksFor) {
    // These two lack the "Boss" prefix that the loop below selects by, so they are listed by hand.
    std::vector<std::string> characters = {"boy", "girl"};
    for (const auto& name : ListSkeletons()) {
        if (IsOpponent(name)) characters.push_back(name);
    }
    ASSERT_GE(characters.size(), 8u);  // the player, the background character and six opponents or more
    for (const auto& name : characters) {
        const auto data = LoadSkeleton(name);
        ASSERT_TRUE(data) << name;
        // A fresh copy for each character, so additions don't carry over: "boy" needs 7 + 4 = 11
        // animations, an opponent 7 + 1 = 8 and "girl" the 7 shared ones.
        std::vector<std::string> wanted = EVERY_CHARACTER_ANIMATION;
        if (name == "boy") wanted.insert(wanted.end(), PLAYER_ONLY.begin(), PLAYER_ONLY.end());
        if (IsOpponent(name)) wanted.push_back("idle_win");
        for (const auto& animation : wanted) {
            // An animation that exists but has no length fails as well.
            EXPECT_GT(data->GetAnimationDuration(animation), 0.0f) << name << " " << animation;
        }
        // Losing raises nothing the game could depend on.
        EXPECT_TRUE(data->FindAnimation("lose")->events.empty()) << name;
    }
}

TEST(SkeletonAssetsTest, SkinsTheMenusNameExist) {
    const struct {
        const char* skeleton;
        const char* skin;
    } skins[] = {
        {"boy", "Skin_AfterTheWeek"},
        {"girl", "Skin_AfterTheWeek"},
        {"Boss00", "Skin_AfterTheWeek"},
        {"Boss04", "Skin_AfterTheWeek"},
        {"Boss03", "Normal"},
        {"Boss30", "Boss30"},
        {"Boss31", "Boss31"},
        {"Boss32", "Boss32"},
    };
    for (const auto& [skeleton, skin] : skins) {
        const auto data = LoadSkeleton(skeleton);
        ASSERT_TRUE(data) << skeleton;
        EXPECT_TRUE(data->FindSkin(skin)) << skeleton << " " << skin;
    }
}

TEST(SkeletonAssetsTest, LockUnlockRaisesEffectOnce) {
    const auto data = LoadSkeleton("lock");
    ASSERT_TRUE(data);
    const auto* unlock = data->FindAnimation("animUnLock");
    ASSERT_TRUE(unlock);
    ASSERT_EQ(unlock->events.size(), 1u);
    // An animation's event stores an index into the skeleton's own event list, which is where the
    // name is kept.
    EXPECT_EQ(data->events[static_cast<std::size_t>(unlock->events[0].event)].name, "Effect");
    // The event has to come strictly before the end, so the animation still has time to run after
    // it is raised.
    EXPECT_GT(unlock->duration, unlock->events[0].time);
}

TEST(SkeletonLibraryTest, LoadsByNameOrPathAndRefusesOthers) {
    const auto byName = LoadSkeleton("lock");
    const auto byPath = LoadSkeleton("skeletons/lock/lock.json");
    ASSERT_TRUE(byName);
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byName->name, "lock");
    EXPECT_EQ(byName, LoadSkeleton("lock"));  // cached
    // The picture path includes the skeleton's folder, which makes it relative to the asset root
    // like the path given to the loader.
    EXPECT_EQ(byPath->DefaultSkin().Find(byPath->FindSlot("body"), "body")->image, "skeletons/lock/body.svg");
    // Names that climb out with "..", an unknown name and an empty one all give a null result,
    // which callers have to test for.
    EXPECT_FALSE(LoadSkeleton("../lock"));
    EXPECT_FALSE(LoadSkeleton("skeletons/../../etc/passwd"));
    EXPECT_FALSE(LoadSkeleton("no_such_character"));
    EXPECT_FALSE(LoadSkeleton(""));
}

}  // namespace
}  // namespace Beatclash::Platform
