// The free-mode list's preview, heard through the mixer on the simulated clock: which clip
// plays from where, at what gain, and the menu music's gain beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Catalogue.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "data/SongFacts.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "options/SoundMusicManager.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/SongPreview.h"
#include "ui/home/UIHomeManager.h"

using namespace Beatclash;
using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;

namespace {

// What the mixer is doing with one clip: the first voice playing it.
struct Heard {
    // The defaults describe silence, which is what Voice returns when no voice plays the clip.
    bool playing = false;
    double seconds = 0.0;
    float gain = 0.0f;
};

class SongPreviewTest : public ::testing::Test {
 protected:
    // The store is attached here and not in Start, so that a test can save a setting before the
    // scene is built, as the music-off test does.
    SongPreviewTest() : store_(Store::OpenInMemory()) {
        CustomPlayerPrefs::AttachStore(*store_);
        CustomPlayerPrefs::SetInt(SoundMusicManager::GAME_START_FIRST_TIME, 0);
        Data::ConnectCatalogueToRegistry();
    }
    ~SongPreviewTest() override {
        audio_.reset();  // it leaves the engine it follows
        engine_.reset();
        CustomPlayerPrefs::DetachStore();
    }
    void Start() {
        engine_ = std::make_unique<Engine>(EngineConfig{});
        // Made before the scene loads, so the mixer is there when the home scene starts its music.
        audio_ = std::make_unique<AudioSystem>(*engine_);
        engine_->Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", [](Scene& scene) {
            SoundMusicManager::CreateIn(scene);
            BuildSceneHome(scene);
        });
        engine_->Scenes().LoadScene(Data::NameScene::SceneHome);
        Frames(2);
        manager = UIHomeManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        VariableSystem::TypeMode(Data::NameMode::FreeMode);
        manager->ShowListSong();
        Frames(1);
        screen = manager->popupListSongFreeMode;
        ASSERT_NE(screen, nullptr);
        screen->TabAt(1)->OnClickTab();  // "Chill": tutorial, lanterns, marigold, ...
        Frames(1);
        list = screen->TabAt(1)->popupListSong;
        ASSERT_NE(list, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Press and release each get a frame of their own, so two taps in a row count as two presses.
    // A tap therefore also moves the clock by two frames.
    void Tap(Key key) {
        engine_->GetInput().PushKey(key, true, 0.0);
        Frames(1);
        engine_->GetInput().PushKey(key, false, 0.0);
        Frames(1);
    }
    Heard Voice(const std::string& clipName) {
        AudioMixer& mixer = audio_->Mixer();
        for (AudioMixer::VoiceId voice = 0; voice < AudioMixer::MAX_VOICES; ++voice) {
            const auto& clip = mixer.Clip(voice);
            // A voice can hold no clip, so the pointer is tested before its name is read.
            if (!mixer.IsPlaying(voice) || !clip || clip->Name() != clipName) continue;
            // The mixer counts its position in samples; dividing by the sample rate gives seconds,
            // so 2 * SAMPLE_RATE reads as 2.0.
            return {true, static_cast<double>(mixer.Position(voice)) / AudioMixer::SAMPLE_RATE, mixer.Volume(voice)};
        }
        return {};
    }
    Heard Music() { return Voice("Sounds/MusicHome"); }
    static std::string Inst(const std::string& song) { return "Song/" + song + "/Inst.ogg"; }
    static double Chorus(const std::string& song) { return Data::SongFactsTable::Of(song).chorusStartSeconds; }

    std::unique_ptr<Store> store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AudioSystem> audio_;
    UIHomeManager* manager = nullptr;
    PopupListSongFreemode* screen = nullptr;
    PopupListSong* list = nullptr;
};

}  // namespace

TEST_F(SongPreviewTest, TheChosenRowPlaysItsChorusFadedOverTheDuckedMenuMusic) {
    Start();
    ASSERT_TRUE(Music().playing) << "the menu music plays in the list";
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);
    EXPECT_FALSE(Voice(Inst("tutorial")).playing) << "nothing previews before a row is chosen";

    Tap(Key::Down);  // the first row: tutorial
    ASSERT_EQ(list->selectedRow, 0);
    // If the chorus were near the start, the position check below could not tell it from playing
    // the song from its beginning.
    ASSERT_GT(Chorus("tutorial"), 10.0) << "the chorus is not the song's start";
    // Half a second into a one-second fade-in. The 0.1 tolerances below leave room for the frames
    // the tap itself used.
    Seconds(0.5);
    Heard inst = Voice(Inst("tutorial"));
    ASSERT_TRUE(inst.playing);
    EXPECT_NEAR(inst.seconds, Chorus("tutorial") + 0.5, 0.1) << "it plays from the chorus";
    EXPECT_NEAR(inst.gain, 0.5f, 0.1f) << "half-way through the fade-in";
    EXPECT_TRUE(Voice("Song/tutorial/Voices.ogg").playing) << "the voices play with it";
    // The music's gain follows the preview's: 0.625 when the preview is at 0.5, and 0.25 when it
    // is at full gain.
    EXPECT_NEAR(Music().gain, 1.0f - 0.75f * inst.gain, 0.02f) << "the music ducks as the preview rises";

    // 3.5 s in, on the level part of the envelope, where both gains can be compared exactly.
    Seconds(3.0);
    EXPECT_FLOAT_EQ(Voice(Inst("tutorial")).gain, 1.0f);
    EXPECT_FLOAT_EQ(Music().gain, SongPreview::DUCKED_MUSIC);
    EXPECT_TRUE(Music().playing) << "ducked, not stopped";

    Seconds(7.5);  // 11 s in: fading out
    inst = Voice(Inst("tutorial"));
    ASSERT_TRUE(inst.playing);
    EXPECT_NEAR(inst.gain, 0.5f, 0.1f);
    // The music rises again while the preview fades, and does not wait for its end.
    EXPECT_GT(Music().gain, SongPreview::DUCKED_MUSIC);

    Seconds(1.5);  // past 12 s
    EXPECT_FALSE(Voice(Inst("tutorial")).playing) << "the preview lasts 12 s";
    EXPECT_FLOAT_EQ(Music().gain, 1.0f) << "and the music comes back whole";
}

TEST_F(SongPreviewTest, MovingOnSwitchesThePreviewAndClosingTheListOrPlayingStopsIt) {
    Start();
    Tap(Key::Down);
    Tap(Key::Down);  // the second row
    ASSERT_EQ(list->selectedRow, 1);
    // Clip paths are in lower case, so the row's name is converted before it is looked up.
    const std::string second = LowerCase(list->listElementSong[1]->nameSong);
    Seconds(2.0);
    EXPECT_FALSE(Voice(Inst(LowerCase(list->listElementSong[0]->nameSong))).playing) << "the first row's preview ended";
    EXPECT_TRUE(Voice(Inst(second)).playing);
    Tap(Key::Up);
    Tap(Key::Up);  // stops at the first row
    EXPECT_EQ(list->selectedRow, 0);

    // Stepping a row's difficulty chooses that row.
    ElementListSong& third = *list->listElementSong[2];
    // No arrow key is pressed here: the row's own handler has to move the selection, and the
    // preview follows it.
    third.OnClickChangeDifficul(0);
    Frames(1);
    EXPECT_EQ(list->selectedRow, 2);
    Seconds(2.0);
    EXPECT_TRUE(Voice(Inst(LowerCase(third.nameSong))).playing);
    EXPECT_FLOAT_EQ(Music().gain, SongPreview::DUCKED_MUSIC);

    // Back to the hub: silence, and the music at full gain.
    screen->OnClickBackHome();
    // Two frames are far less than the fade-out takes, so leaving the list cuts the preview and
    // restores the music at once.
    Frames(2);
    EXPECT_FALSE(Voice(Inst(LowerCase(third.nameSong))).playing);
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);

    // A battle on its way stops it too.
    manager->ShowListSong();
    Frames(1);
    Tap(Key::Down);
    // Longer than the one-second fade-in, so the preview is well under way before it is stopped.
    Seconds(1.5);
    // The list was opened anew, so the song is read from the tab that is selected now and not from
    // the list kept by Start.
    const std::string chosen =
        LowerCase(screen->TabAt(VariableSystem::IdTabSelected())->popupListSong->listElementSong[0]->nameSong);
    ASSERT_TRUE(Voice(Inst(chosen)).playing);
    // Only the launch mark is set and no battle is loaded, so the preview must stop on the mark
    // itself, within one frame.
    screen->MarkLaunching();
    Frames(1);
    EXPECT_FALSE(Voice(Inst(chosen)).playing);
    EXPECT_FLOAT_EQ(Music().gain, 1.0f);
}

TEST_F(SongPreviewTest, NothingPreviewsWithTheMusicOff) {
    // Saved before Start so that the scene is built with the music already off.
    SoundMusicManager::SetMusic(false);
    Start();
    Tap(Key::Down);
    // With the music on, the preview would be close to full gain by now, so silence here is not
    // just a slow fade-in.
    Seconds(1.0);
    EXPECT_FALSE(Voice(Inst(LowerCase(list->listElementSong[0]->nameSong))).playing);
}

TEST(SongPreviewEnvelope, RisesHoldsAndFades) {
    struct Case {
        double at;
        float gain;
    };
    // The gain climbs over the first second, holds until 10 s and falls to nothing at 12 s. At 11
    // s one of the two fading seconds is left, which gives 0.5. Times before 0 and after 12 give
    // 0, not a negative gain.
    const Case cases[] = {{-1.0, 0.0f}, {0.0, 0.0f},  {0.5, 0.5f},  {1.0, 1.0f}, {6.0, 1.0f},
                          {10.0, 1.0f}, {11.0, 0.5f}, {12.0, 0.0f}, {13.0, 0.0f}};
    for (const auto& [at, gain] : cases) EXPECT_FLOAT_EQ(SongPreview::Envelope(at), gain) << at;
}
