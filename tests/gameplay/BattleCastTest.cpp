// The battle's cast: the opponent from the catalogue at its place, the two special casts of
// free mode, the camera that follows the singers (and stays put in lite mode), and the pause key.
#include <gtest/gtest.h>

#include "BattleHarness.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/skeleton/SkeletonWorldComponent.h"
#include "engine/ui/Text.h"
#include "gameplay/Boy.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Enemy.h"
#include "gameplay/GirlBackground.h"
#include "gameplay/LaneInput.h"

using namespace BattleTest;

namespace {

// Tells which skin a character wears. A character without a skeleton component gives a text that
// matches no skin name expected here, while a component with no skeleton or no skin set counts as
// "default".
std::string SkinOf(const Platform::GameObject& character) {
    const auto* skeleton = character.GetComponent<Platform::SkeletonWorldComponent>();
    if (!skeleton) return "(no skeleton)";
    // The cast drops const just to call GetSkeleton; the skeleton is read and not changed.
    auto* s = const_cast<Platform::SkeletonWorldComponent*>(skeleton)->GetSkeleton();
    return s && s->Skin() ? s->Skin()->name : "default";
}

// Makes a setup function for Battle that fills in the selection. Song and mode are captured by
// value, so it can outlive this call. A test can call it inside its own setup and then set further
// fields, as the midnight and lite mode cases do.
std::function<void(ScriptedServices&)> Cast(const std::string& song, Data::NameMode mode) {
    return [song, mode](ScriptedServices& s) {
        s.selection.nameSong = song;
        s.selection.typeMode = mode;
        s.selection.enemySkeleton = "Boss00";
        s.selection.enemyPosition = {-1.6f, -1.0f};
    };
}

// One section on the player's side with a single note at 3000 ms, for tests that look at the cast
// after one frame and do not reach the note.
const std::string CHART = MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}});

}  // namespace

TEST(BattleCast, TheOpponentStandsWhereTheCatalogueSaysAndTheCameraWatchesIt) {
    Battle b(CHART, 5.0, 1000, Cast("lanterns", Data::NameMode::FreeMode));
    b.Frame();
    ASSERT_EQ(b.song->listEnemy.size(), 1u);
    const Enemy& enemy = *b.song->listEnemy[0];
    EXPECT_FLOAT_EQ(enemy.GetTransform().Position().x, -1.6f);
    EXPECT_FLOAT_EQ(enemy.GetTransform().Position().y, -1.0f);
    // The camera holds the address of the opponent's transform, so it reads where the opponent is
    // now and not a copied position.
    EXPECT_EQ(b.song->cameraMovement->playerTwo, &enemy.GetTransform());
    EXPECT_NE(b.song->girlBackground, nullptr);
    EXPECT_EQ(SkinOf(enemy.GetGameObject()), "default");
}

TEST(BattleCast, TheTwoSpecialCastsOfFreeModeAndNoneInStoryMode) {
    {
        Battle b(CHART, 5.0, 1000, Cast("Tutorial", Data::NameMode::FreeMode));
        b.Frame();
        EXPECT_EQ(b.song->girlBackground, nullptr) << "the background character leaves the tutorial";
        ASSERT_EQ(b.song->listEnemy.size(), 1u);
        EXPECT_EQ(SkinOf(b.song->listEnemy[0]->GetGameObject()), "Skin_AfterTheWeek");
        EXPECT_EQ(SkinOf(b.song->boy->boyAnimation->GetGameObject()), "Skin_AfterTheWeek");
        EXPECT_EQ(b.song->boyfriendIcon, Song::PlayerIcon::Normal) << "the happy icon needs the exact lower-case name";
    }
    {
        // The catalogue's opponent of "midnight", which wears its after-the-week skin there.
        const auto cast = Cast("midnight", Data::NameMode::FreeMode);
        Battle b(CHART, 5.0, 1000, [&cast](ScriptedServices& s) {
            // Runs the common setup first, then replaces its Boss00; the other order would put
            // Boss00 back.
            cast(s);
            s.selection.enemySkeleton = "Boss04";
        });
        b.Frame();
        ASSERT_EQ(b.song->listEnemy.size(), 2u);
        EXPECT_EQ(SkinOf(b.song->listEnemy[0]->GetGameObject()), "Skin_AfterTheWeek");
        const Enemy& second = *b.song->listEnemy[1];
        EXPECT_EQ(second.nameBoss, Data::NameBoss::Boss02);
        // The added opponent has a place of its own, not the -1.6, -1.0 of the selection.
        EXPECT_FLOAT_EQ(second.GetTransform().Position().x, -2.1f);
        EXPECT_FLOAT_EQ(second.GetTransform().Position().y, -1.5f);
        ASSERT_NE(b.song->girlBackground, nullptr);
        EXPECT_EQ(SkinOf(b.song->girlBackground->GetGameObject()), "Skin_AfterTheWeek");
        EXPECT_EQ(b.song->boyfriendIcon, Song::PlayerIcon::AfterWeekHappy);
    }
    {
        // The tutorial again, in story mode: the background character stays and the opponent keeps
        // its default skin.
        Battle b(CHART, 5.0, 1000, Cast("tutorial", Data::NameMode::StoryMode));
        b.Frame();
        EXPECT_NE(b.song->girlBackground, nullptr);
        EXPECT_EQ(b.song->listEnemy.size(), 1u);
        EXPECT_EQ(SkinOf(b.song->listEnemy[0]->GetGameObject()), "default");
    }
}

TEST(BattleCast, TheCameraFollowsTheSingersExceptInLiteMode) {
    for (bool lite : {false, true}) {
        // The player's note at 1000 ms and the opponent's at 2000 ms turn the camera first right,
        // then left; each reading is taken 900 ms later, when the easing has had time to carry it
        // past 0.1.
        Battle b(MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}, {false, {{2000, 1, 0}}}}), 5.0, 1000,
                 [lite](ScriptedServices& s) {
                     Cast("lanterns", Data::NameMode::FreeMode)(s);
                     // Notes are hit without input, so both sides sing.
                     s.autoPlay = true;
                     s.liteMode = lite;
                 });
        b.UntilPlaying();
        b.UntilClock(1900);  // a second after the player's note
        const float afterPlayer = b.song->mainCamera->GetTransform().Position().x;
        b.UntilClock(2900);  // a second after the opponent's
        const float afterOpponent = b.song->mainCamera->GetTransform().Position().x;
        if (lite) {
            EXPECT_FLOAT_EQ(afterPlayer, 0.0f);
            EXPECT_FLOAT_EQ(afterOpponent, 0.0f);
            EXPECT_FLOAT_EQ(b.song->mainCamera->OrthographicSize(), 5.0f);
        } else {
            EXPECT_GT(afterPlayer, 0.1f) << "towards the player on the right";
            EXPECT_LT(afterOpponent, -0.1f) << "towards the opponent on the left";
        }
    }
}

TEST(BattleCast, APauseHoldsTheBattleWithItsLabelShownUntilItResumes) {
    Battle b(MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}}), 5.0, 1000,
             [](ScriptedServices& s) { s.translations["Paused"] = "En pausa"; });
    Platform::GameObject* label = b.Engine().Scenes().Find("SceneGameplay/battleCanvas/txtPaused");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Platform::Text>()->GetText(), "EN PAUSA")
        << "the label is the localised term, upper-cased";
    b.UntilPlaying();
    b.UntilClock(1000);
    b.song->PauseSong();
    b.Frame();
    ASSERT_TRUE(b.song->isPause);
    EXPECT_TRUE(label->ActiveSelf()) << "the label shows while the battle is held";
    // Read after the frame that followed the pause; from here 500 further frames must add nothing.
    const double held = b.song->SongClockMs();
    for (int i = 0; i < 500; ++i) b.Frame();
    EXPECT_DOUBLE_EQ(b.song->SongClockMs(), held) << "the song clock stands still";
    EXPECT_FALSE(b.audios["music"]->IsPlaying());
    b.song->ResumeSong();
    b.Frame();
    EXPECT_FALSE(b.song->isPause);
    EXPECT_FALSE(label->ActiveSelf());
    // A second frame after resuming, because the clock must now be past the held value and the
    // first frame need not have advanced it.
    b.Frame();
    EXPECT_GT(b.song->SongClockMs(), held);
}
