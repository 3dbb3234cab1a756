// The battle characters' animation operations: sing and miss poses, delays and callbacks
// timed by the animations' durations, win and lose, the opponent's entrance, the player's
// chosen skin, and the character holders' start-up and copies.
#include "CharacterTestSupport.h"

#include "data/DataSkin.h"
#include "engine/resources/Resources.h"
#include "gameplay/Boy.h"
#include "gameplay/BoyAnimation.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemyAnimation.h"
#include "gameplay/GirlAnimation.h"
#include "gameplay/GirlBackground.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Beatclash::GamePlay {
namespace {

using Testing::EngineFixture;
using Testing::IDLE_WIN_SECONDS;
using Testing::LOSE_SECONDS;
using Testing::SING_SECONDS;

using CharacterAnimationTest = EngineFixture;

// Each character is built with its skeleton component first, because the wrapper added afterwards
// drives that skeleton. Directions are plain indexes: 0 left, 1 down, 2 up, 3 right. The test
// walks all four, then the loop flag, then indexes outside the range.
TEST_F(CharacterAnimationTest, SingAnimationsByDirectionWithDurations) {
    auto& object = NewCharacter("enemy");
    auto& anim = object.AddComponent<BaseAnimation>();
    const char* names[] = {"left", "down", "up", "right"};
    for (int direction = 0; direction < 4; ++direction) {
        // The short form starts the pose at once, so the name can be read without running a frame.
        // The return value is the length of the animation, 0.5 s for every sing pose, which
        // callers can use for timing.
        EXPECT_FLOAT_EQ(anim.SetAction(direction), SING_SECONDS) << direction;
        EXPECT_EQ(anim.CurrentAnimationName(), names[direction]);
        EXPECT_FALSE(anim.myAnimationState->GetCurrent(0)->loop);
        EXPECT_EQ(anim.GetStringAction(direction), names[direction]);
    }
    // The loop above ended on "right", so "up" is a change of animation and gets a new entry that
    // carries the loop flag.
    anim.SetAction(2, true);
    EXPECT_TRUE(anim.myAnimationState->GetCurrent(0)->loop);
    anim.SetIdle(true);
    EXPECT_EQ(anim.CurrentAnimationName(), anim.GetStringIdle());

    // A direction outside the four changes nothing.
    EXPECT_FLOAT_EQ(anim.SetAction(4), 0.0f);
    // A delay of zero and a callback are given on purpose: the second of frames that follows is
    // longer than a sing pose, so a callback wrongly scheduled for direction -1 would have fired
    // by then.
    anim.SetAction(-1, true, 0.0f, [] { FAIL() << "no callback for a missing direction"; });
    RunSeconds(1.0);
    EXPECT_EQ(anim.CurrentAnimationName(), "idle");
    EXPECT_EQ(anim.GetStringAction(7), "");
}

// Holds the rule that a held or repeated note keeps its pose moving: asking for the direction that
// is already playing must leave the current track entry in place.
TEST_F(CharacterAnimationTest, RepeatedNotesOfOneDirectionDoNotRestartTheSingPose) {
    auto& object = NewCharacter("enemy");
    auto& anim = object.AddComponent<BaseAnimation>();
    anim.SetAction(1, true, 0.0f);
    // This frame lets the delayed form, even with a delay of zero, put its animation on the track
    // before the time is measured.
    RunFrames(1);
    RunSeconds(0.2);
    const auto* entry = anim.myAnimationState->GetCurrent(0);
    // The time is copied because the entry itself goes on advancing. After 13 frames it is roughly
    // 0.2 s.
    const float time = entry->trackTime;
    anim.SetAction(1, true, 0.0f);
    RunFrames(1);
    // The same pointer shows that no new entry was made, and the greater time below shows that the
    // old one was not rewound: a restart would read close to zero after a single frame.
    EXPECT_EQ(anim.myAnimationState->GetCurrent(0), entry);
    EXPECT_GT(entry->trackTime, time);
}

// Times are taken from the engine clock and compared within two frames, since callbacks can only
// run on a frame and not at the exact moment they fall due.
TEST_F(CharacterAnimationTest, DelaysAndCallbacksFollowTheDurations) {
    auto& object = NewCharacter("boy");
    auto& anim = object.AddComponent<MainAnimation>();
    anim.SetIdle(true);
    int called = 0;
    double calledAt = -1.0;
    const double start = engine.GetClock().Time();
    // The lambda writes to locals by reference, which works because every frame that can call it
    // runs inside this test.
    anim.SetAction(3, false, 0.5f, [&] {
        ++called;
        calledAt = engine.GetClock().Time() - start;
    });
    RunSeconds(0.4);
    EXPECT_EQ(anim.CurrentAnimationName(), "idle");  // still waiting out the delay
    // 24 frames have passed so far, or 0.4 s. Another 12 bring the total to 0.6 s, just beyond the
    // 0.5 s delay, so the pose has changed but its callback, due at 1.0 s, is still to come.
    RunSeconds(0.2);
    EXPECT_EQ(anim.CurrentAnimationName(), "right");
    RunSeconds(1.0);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAt, 0.5 + SING_SECONDS, 2.0 / 60.0);  // the delay, then the animation's length

    // SetAnim returns the duration at once and calls back after it; the lose animation is
    // played through SetLose with the delay ignored.
    called = 0;
    const double loseStart = engine.GetClock().Time();
    // The 3 s delay is far longer than the time run below. Seeing "lose" after one frame and the
    // callback at about 1.5 s is possible only if the delay plays no part.
    anim.SetLose(false, 3.0f, [&] {
        ++called;
        calledAt = engine.GetClock().Time() - loseStart;
    });
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimationName(), "lose");
    RunSeconds(LOSE_SECONDS + 0.1);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAt, LOSE_SECONDS, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(anim.SetAnim("win", true, 0.0f), 0.8f);
    // An unknown name gives a duration of zero instead of an error, as a direction out of range
    // does.
    EXPECT_FLOAT_EQ(anim.SetAnim("missing", true, 0.0f), 0.0f);
    anim.SetWin(true, 5.0f);
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimationName(), "win");
}

// Miss poses use the direction's name behind "miss_", so index 2 gives "miss_up". The short form
// plays once; the long form takes loop, delay and callback, and accepts a null callback.
TEST_F(CharacterAnimationTest, MissPosesByDirection) {
    auto& object = NewCharacter("boy");
    auto& anim = object.AddComponent<BoyAnimation>();
    anim.SetActionMiss(2);
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimationName(), "miss_up");
    EXPECT_FALSE(anim.myAnimationState->GetCurrent(0)->loop);
    anim.SetActionMiss(0, true, 0.0f, nullptr);
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimationName(), "miss_left");
    EXPECT_TRUE(anim.myAnimationState->GetCurrent(0)->loop);
}

// The entrance is tied to the 1.2 s length of "idle_win": IsInit stays true while it lasts, then
// turns false as the character goes over to "idle".
TEST_F(CharacterAnimationTest, OpponentEntersWithItsEntranceThenIdles) {
    auto& object = NewCharacter("enemy");
    auto& anim = object.AddComponent<EnemyAnimation>();
    RunFrames(1);  // Start
    EXPECT_TRUE(anim.IsInit());
    // A looped entry does not come to rest by itself, so the change to "idle" further down has to
    // come from the timing.
    EXPECT_TRUE(anim.myAnimationState->GetCurrent(0)->loop);
    // 67 frames in all, about 1.12 s, are still inside the entrance. The next 12 reach about 1.32
    // s and are past its end.
    RunSeconds(IDLE_WIN_SECONDS - 0.1);
    EXPECT_TRUE(anim.IsInit());
    RunSeconds(0.2);
    EXPECT_FALSE(anim.IsInit());
    EXPECT_EQ(anim.CurrentAnimationName(), "idle");

    int called = 0;
    // The entrance can be played again later. It raises the IsInit flag once more and calls back a
    // single time when its length has passed.
    anim.SetAnimIdle_Win([&] { ++called; });
    RunFrames(1);
    EXPECT_TRUE(anim.IsInit());
    RunSeconds(IDLE_WIN_SECONDS + 0.1);
    EXPECT_EQ(called, 1);
}

// A skin catalogue on disk, for the player's chosen skin.
struct ChosenSkinTest : EngineFixture {
    // The catalogue is written below the build directory, so the source tree's own data is left
    // alone.
    std::filesystem::path root = std::filesystem::path(BEATCLASH_BINARY_DIR) / "test-skin-assets";
    // The preferences work on this store while it is attached, so it has to live until TearDown
    // has detached it.
    std::unique_ptr<Platform::Store> store;
    std::vector<std::filesystem::path> savedRoots;

    void SetUp() override {
        std::filesystem::create_directories(root / "SourceData/DataGame");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(root / "SourceData/DataGame/DataSkins.json")
            << R"({"listSkinConfig": [{"typeElement": "Coin", "idSkin": 0, "nameSkin": ""},
                                      {"idSkin": 1, "nameSkin": "default"},
                                      {"idSkin": 2, "nameSkin": "Skin_Gold"}]})";
        // The asset roots are shared by the whole process. They are saved before being replaced so
        // that later tests find them as they were.
        savedRoots = Platform::AssetRootList();
        Platform::SetAssetRoots({root});
        // Both caches are emptied after the roots change; otherwise a catalogue loaded by an
        // earlier test could be served in place of this one.
        Platform::Resources::ClearCache();
        Data::DataSkin::Unload();
        store = Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
    }
    void TearDown() override {
        // Detaching comes first, while the store still exists. The caches are cleared again once
        // the old roots are back, so this catalogue does not reach other tests.
        CustomPlayerPrefs::DetachStore();
        Platform::SetAssetRoots(savedRoots);
        Platform::Resources::ClearCache();
        Data::DataSkin::Unload();
    }
};

TEST_F(ChosenSkinTest, PlayerWearsTheSkinChosenInTheShopFromTheStart) {
    // The choice must be stored before the first frame, because Start is what reads it. Item 2 of
    // the catalogue is "Skin_Gold".
    VariableSystem::IdSkinUsing(2);
    auto& object = NewCharacter("boy");
    auto& anim = object.AddComponent<BoyAnimation>();
    // The face is moved off its set-up attachment first. "Skin_Gold" has only "calm", so seeing
    // calm_gold.svg afterwards proves that the slot was reset along with the skin.
    anim.SetAttachment("face", "grin");
    RunFrames(1);  // Start applies the skin, from the set-up pose
    const auto face = static_cast<std::size_t>(anim.mySkeleton->Data().FindSlot("face"));
    EXPECT_EQ(anim.mySkeleton->Skin()->name, "Skin_Gold");
    EXPECT_EQ(anim.mySkeleton->Slots()[face].attachment->image, "skeletons/character/calm_gold.svg");

    VariableSystem::IdSkinUsing(1);
    // Without an argument SetSkin looks up the stored id again and applies it at once; no frame is
    // needed.
    anim.SetSkin();
    EXPECT_EQ(anim.mySkeleton->Skin()->name, "default");
    EXPECT_EQ(anim.mySkeleton->Slots()[face].attachment->image, "skeletons/character/calm.svg");

    VariableSystem::IdSkinUsing(9);  // no such item: the skin stays
    anim.SetSkin();
    EXPECT_EQ(anim.mySkeleton->Skin()->name, "default");
}

// Covers two things: which of its two animations the player's holder uses, and that a copied
// holder refers to the animation in its own hierarchy and not to the one it was copied from.
TEST_F(CharacterAnimationTest, HoldersStartUpAndCopiesKeepTheirOwnAnimations) {
    auto& boyObject = NewObject("Boy");
    auto& real = boyObject.CreateChild("boyReal");
    auto& fake = boyObject.CreateChild("boyFake");
    auto& boy = boyObject.AddComponent<Boy>();
    boy.boyReal = &real.AddComponent<BoyAnimation>();
    boy.boyFake = &fake.AddComponent<BoyAnimation>();
    // Awake is called by hand after both pointers are set, because it chooses boyReal from them
    // and switches the boyFake object off.
    boy.Awake();
    EXPECT_EQ(boy.boyAnimation, boy.boyReal);
    EXPECT_FALSE(fake.ActiveSelf());
    EXPECT_TRUE(real.ActiveSelf());

    auto enemyTemplate = Platform::GameObject::CreateTemplate("EnemyTemplate");
    auto& body = enemyTemplate->CreateChild("body");
    auto& enemy = enemyTemplate->AddComponent<Enemy>();
    // This pointer leads to a component on a child of the same template. Copying it as it stands
    // would leave every copy driving the template's body.
    enemy.enemyAnim = &body.AddComponent<EnemyAnimation>();
    enemy.nameBoss = Data::NameBoss::Boss03;
    auto& copy = engine.Scenes().PersistentScene().Instantiate(*enemyTemplate);
    auto* copied = copy.GetComponent<Enemy>();
    ASSERT_TRUE(copied);
    // A plain value is carried over unchanged, while the pointer below must be redirected to the
    // copy's own "body" child.
    EXPECT_EQ(copied->nameBoss, Data::NameBoss::Boss03);
    EXPECT_EQ(copied->enemyAnim, copy.Find("body")->GetComponent<EnemyAnimation>());
    EXPECT_NE(copied->enemyAnim, enemy.enemyAnim);

    auto& girlObject = NewObject("GirlBackground");
    auto& girl = girlObject.AddComponent<GirlBackground>();
    girl.girlAnim = &girlObject.CreateChild("girl").AddComponent<GirlAnimation>();
    // Here the source is a live object in the scene and not a template; the pointer has to be
    // redirected in the same way.
    auto& girlCopy = engine.Scenes().PersistentScene().Instantiate(girlObject);
    EXPECT_EQ(girlCopy.GetComponent<GirlBackground>()->girlAnim, girlCopy.Find("girl")->GetComponent<GirlAnimation>());
}

}  // namespace
}  // namespace Beatclash::GamePlay
