// What the battle shows: the cameras' framing and layers, the notes and receptors where the
// rules put them on screen, the pressed receptors, the rating pop-ups, the display's bar,
// icons and texts, the lane buttons under the pointer, and the death camera.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleHarness.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/display/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/BattleArt.h"
#include "gameplay/Boy.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/NoteFieldView.h"
#include "gameplay/RatingPopupPool.h"

using namespace BattleTest;

namespace {

Platform::GameObject* FindInScene(Battle& b, const char* path) {
    return b.Engine().Scenes().Find(std::string("SceneGameplay/") + path);
}

// Frame pixels of a canvas point (the headless frame is the 720x1280 canvas itself).
Platform::Rgba PixelAt(const Platform::PixelImage& frame, float canvasX, float canvasY) {
    return frame.At(static_cast<int>(canvasX + 360.0f), static_cast<int>(640.0f - canvasY));
}

}  // namespace

// With downscroll the receptor row stands near the bottom and notes fall to it from the top;
// without it the field's camera shows the world mirrored: the row near the top, the notes
// rising to it from the bottom. The row moves by well over a quarter of the frame.
TEST(BattleView, TheReceptorRowStandsLowWithDownscrollAndHighWithout) {
    float rowWith = 0.0f, rowWithout = 0.0f;
    for (bool downscroll : {false, true}) {
        Battle b(MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}}), 5.0, 1000,
                 [downscroll](ScriptedServices& s) { s.downscroll = downscroll; });
        b.Frame();  // the set-up
        const Platform::Camera& field = *b.song->gamePlayCamera;
        const float row = b.song->receptorHeight;
        EXPECT_FLOAT_EQ(row, downscroll ? 4.45f : 0.0f);
        // Viewport heights from the bottom (0) to the top (1).
        const float rowAt = field.WorldToViewport({0.0f, row}).y;
        (downscroll ? rowWith : rowWithout) = rowAt;
        // Notes spawn higher in the world than the row and fall to it.
        const float spawnAt = field.WorldToViewport({0.0f, row + 8.0f}).y;
        const float missedAt = field.WorldToViewport({0.0f, row - 1.25f}).y;
        if (downscroll) {
            EXPECT_GT(rowAt, 0.1f);
            EXPECT_LT(rowAt, 0.3f) << "with downscroll the receptors stand near the lower edge";
            EXPECT_GE(spawnAt, 1.0f) << "a note 8 units up is off screen at the top";
            EXPECT_GT(missedAt, 0.0f) << "a note passing the line is seen until it is missed";
        } else {
            EXPECT_GT(rowAt, 0.7f);
            EXPECT_LT(rowAt, 0.9f) << "without downscroll the receptors stand near the upper edge";
            EXPECT_LE(spawnAt, 0.0f) << "a note 8 units up is off screen at the bottom";
            EXPECT_LT(missedAt, 1.0f) << "a note passing the line is seen until it is missed";
        }
        for (int d = 0; d < 4; ++d) {
            const float x = field.WorldToViewport({b.song->ReceptorX(d), row}).x;
            EXPECT_GT(x, 0.05f);
            EXPECT_LT(x, 0.95f);
        }
        // Each camera draws its own layer: the stage through the main and death cameras.
        EXPECT_TRUE(field.Sees(NOTE_LAYER));
        EXPECT_FALSE(field.Sees(STAGE_LAYER));
        EXPECT_TRUE(b.song->mainCamera->Sees(STAGE_LAYER));
        EXPECT_FALSE(b.song->mainCamera->Sees(NOTE_LAYER));
        EXPECT_FALSE(b.song->deadCamera->IsEnabled());
    }
    EXPECT_GE(rowWithout - rowWith, 0.25f) << "the row moves by at least a quarter of the frame";
}

TEST(BattleView, ANoteAndItsReceptorAreDrawnWhereTheRulesPlaceThem) {
    Battle b(MakeChart(120, 1.0f, {{true, {{2000, 0, 0}}}}), 5.0);
    auto display = Platform::Display::Create(b.Engine(), {.headless = true});
    ASSERT_TRUE(display);
    b.UntilPlaying();
    b.UntilClock(1500);
    display->DrawFrame();
    const auto frame = display->GetRenderer().ReadPixels();
    // Half a second early at speed 1 the note stands 2.5 units over the row in the world; the
    // field's camera shows 128 pixels per unit with the row 3 units under its centre, mirrored
    // (no downscroll): on screen the row is 3 units above the centre and the note 2.5 under it.
    const float noteHeight = b.song->player1NotesObjects[0].front()->Height();
    EXPECT_NEAR(noteHeight, 2.5f, 0.01f);
    const float x = b.song->ReceptorX(0) * 128.0f;
    const Platform::Rgba arrow = PixelAt(frame, x, (3.0f - noteHeight) * 128.0f);
    EXPECT_GT(arrow.r, 200) << "the left lane's orange arrow";
    EXPECT_LT(arrow.b, 140);
    // The receptor is drawn hollow: its outline in the lane colour round a dark middle.
    const Platform::Rgba middle = PixelAt(frame, x, 3.0f * 128.0f);
    EXPECT_LT(middle.r, 110) << "the receptor's dark middle";
    bool outline = false;
    for (float dx = -70; dx <= -30; dx += 1) {
        const Platform::Rgba p = PixelAt(frame, x + dx, 3.0f * 128.0f);
        outline = outline || (p.r > 200 && p.g > 120 && p.b + 60 < p.r);
    }
    EXPECT_TRUE(outline) << "the receptor's orange outline left of its middle";
}

TEST(BattleView, APressedLaneShowsItsPressedReceptor) {
    Battle b(MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}}), 5.0);
    b.UntilPlaying();
    const auto* field = FindInScene(b, "song/noteField")->GetComponent<NoteFieldView>();
    ASSERT_NE(field, nullptr);
    b.Press(2);
    b.Frame();
    EXPECT_EQ(field->receptors[2]->sprite, &field->art->receptorPressed[2]);
    EXPECT_EQ(field->receptors[1]->sprite, &field->art->receptor[1]);
    b.Release(2);
    b.Frame();
    EXPECT_EQ(field->receptors[2]->sprite, &field->art->receptor[2]);
}

TEST(BattleView, PlayerHitsPopUpTheirRatingAndOpponentHitsShowNone) {
    for (bool lite : {false, true}) {
        Battle b(MakeChart(120, 1.0f, {{true, {{1000, 1, 0}}}, {false, {{2500, 1, 0}}}}), 5.0, 1000,
                 [lite](ScriptedServices& s) {
                     s.autoPlay = true;
                     s.liteMode = lite;
                 });
        auto* pool = dynamic_cast<RatingPopupPool*>(b.song->ratingPopups);
        ASSERT_NE(pool, nullptr);
        b.UntilPlaying();
        b.UntilClock(1000);
        b.Frame();
        ASSERT_EQ(b.song->playerOneStats.hitNotes, 1);
        EXPECT_EQ(pool->Showing(), 1u) << "lite " << lite;
        // A pop-up lasts a little over a second, a lite one a third of a second.
        b.UntilClock(lite ? 1400 : 1900);
        EXPECT_EQ(pool->Showing(), lite ? 0u : 1u);
        b.UntilClock(2200);
        EXPECT_EQ(pool->Showing(), 0u);
        b.UntilClock(2600);
        ASSERT_EQ(b.song->playerTwoStats.hitNotes, 1);
        EXPECT_EQ(pool->Showing(), 0u) << "the opponent's rating is never shown";
        if (lite) {
            EXPECT_FLOAT_EQ(FindInScene(b, "song/ratingPopups/liteRatingObjectP2")->transform.LocalPosition().y, 1.0f);
        }
    }
}

TEST(BattleView, TheDisplayShowsHealthScoreAndTheIconsOfTheMoment) {
    Battle b(MakeChart(120, 1.0f, {{true, {{1000, 0, 0}, {1500, 1, 0}}}, {false, {{3000, 2, 0}}}}), 5.0, 1000,
             [](ScriptedServices& s) { s.autoPlay = true; });
    b.UntilPlaying();
    b.UntilClock(1600);
    auto image = [&](const char* path) { return FindInScene(b, path)->GetComponent<Platform::Image>(); };
    auto text = [&](const char* path) { return FindInScene(b, path)->GetComponent<Platform::Text>()->GetText(); };
    EXPECT_EQ(text("battleCanvas/playerOneScoringText"), "SCORE: 22");
    EXPECT_EQ(text("battleCanvas/playerOneMissText"), "MISS: 0");
    EXPECT_EQ(text("battleCanvas/PanelInforSong/rectFrameSong/txtNameSong"), "TESTSONG");
    // Two Sicks: health 120 of 200; the opponent's share from the left, the player's from the right.
    EXPECT_FLOAT_EQ(image("battleCanvas/healthBar/enemyHealthBar")->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(image("battleCanvas/healthBar/boyfriendHealthBar")->FillAmount(), 0.6f);
    const auto* playerIcon =
        FindInScene(b, "battleCanvas/healthBar/boyfriendHealthIconRect")->GetComponent<Platform::RectTransform>();
    EXPECT_FLOAT_EQ(playerIcon->AnchoredPosition().x, 40.0f - (0.6f * 320.0f - 160.0f));
    const BattleArt& art = FindInScene(b, "battleArt")->GetComponent<BattleArtHolder>()->art;
    EXPECT_EQ(image("battleCanvas/healthBar/boyfriendHealthIconRect/boyfriendHealthIcon")->GetSprite(),
              art.boyfriendPortraitNormal);
    // The title's frame and the lanes' hold bars are pictures, each lane its own.
    ASSERT_TRUE(art.titleFrame.IsValid());
    EXPECT_EQ(image("battleCanvas/PanelInforSong/rectFrameSong")->GetSprite(), art.titleFrame);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        const std::string path = "battleCanvas/btnClick/btnClick" + std::to_string(lane) + "/holdHighlight";
        ASSERT_TRUE(art.holdHighlight[lane].IsValid()) << lane;
        EXPECT_EQ(image(path.c_str())->GetSprite(), art.holdHighlight[lane]) << lane;
    }
    EXPECT_FALSE(art.holdHighlight[0] == art.holdHighlight[1]);
    // The opponent's hit shows the player losing.
    b.UntilClock(3050);
    EXPECT_EQ(image("battleCanvas/healthBar/boyfriendHealthIconRect/boyfriendHealthIcon")->GetSprite(),
              art.boyfriendPortraitDead);
}

TEST(BattleView, TheLaneButtonsPressAndReleaseTheirLaneUnderThePointer) {
    Battle b(MakeChart(120, 1.0f, {{true, {{1000, 3, 0}}}}), 5.0);
    auto display = Platform::Display::Create(b.Engine(), {.headless = true});
    b.UntilPlaying();
    b.UntilClock(990);
    Platform::Input& input = b.Engine().GetInput();
    // The right lane's button covers the lower right of the screen.
    const Platform::Vec2 window{360.0f + 270.0f, 640.0f + 400.0f};
    input.PushPointer(Platform::MOUSE_POINTER, Platform::PointerPhase::Down, window, 0.0);
    b.Frame();
    EXPECT_TRUE(b.GetPlayer().isClick[3]);
    b.UntilClock(1020);
    EXPECT_EQ(b.song->playerOneStats.hitNotes, 1) << "the press hit the note in the lane";
    EXPECT_EQ(b.song->playerOneStats.missedHits, 0);
    input.PushPointer(Platform::MOUSE_POINTER, Platform::PointerPhase::Up, window, 0.0);
    b.Frame();
    EXPECT_FALSE(b.GetPlayer().isClick[3]);
    EXPECT_FALSE(b.song->receptorPressed[3]);
}

TEST(BattleView, DeathHandsTheScreenToTheDeathCameraClosingInOnThePlayer) {
    Battle b(MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}}), 5.0);
    b.UntilPlaying();
    b.song->health = 5.0f;
    b.UntilClock(1300);  // the note passes unplayed
    ASSERT_TRUE(b.song->isDead);
    EXPECT_FALSE(b.song->gamePlayCamera->IsEnabled());
    ASSERT_TRUE(b.song->deadCamera->IsEnabled());
    for (int i = 0; i < 600; ++i) b.Frame();
    const Platform::Vec2 player = b.song->boy->GetTransform().Position();
    const Platform::Vec2 at = b.song->deadCamera->GetTransform().Position();
    EXPECT_NEAR(at.x, player.x, 0.01f);
    EXPECT_NEAR(at.y, player.y + Song::DEAD_CAMERA_RISE, 0.01f);
    EXPECT_FLOAT_EQ(b.song->deadCamera->OrthographicSize(), b.song->mainCamera->OrthographicSize());
}

// At either end of the health bar the icon of the side ahead stays whole inside the frame.
TEST(BattleView, TheHealthIconsAreNeverCutOffAtTheFramesEdges) {
    Battle b(MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}}), 5.0);
    b.UntilPlaying();
    struct Case {
        float health;
        const char* icon;
    };
    const Case cases[] = {{200.0f, "battleCanvas/healthBar/enemyHealthIconRect/enemyHealthIcon"},
                          {1.0f, "battleCanvas/healthBar/boyfriendHealthIconRect/boyfriendHealthIcon"}};
    for (const Case& c : cases) {
        b.song->health = c.health;
        b.Frame();
        const auto* rect = FindInScene(b, c.icon)->GetComponent<Platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Platform::Rect box = rect->WorldRect();
        EXPECT_GE(box.min.x, -360.0f) << c.icon << " at health " << c.health;
        EXPECT_LE(box.Max().x, 360.0f) << c.icon << " at health " << c.health;
    }
}
