// The sound and music manager: its stored switches and the first-start rule, the menu and
// game-over music, the interface effects on the simulated sound device, the one-manager
// rule, and the sounds the build makes.
#include "data/NameScene.h"
#include "options/SoundMusicManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Beatclash::Platform;
using Beatclash::Data::NameScene;

namespace {

// A steady tone long enough to be playing whenever the tests look.
std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS, 0.25f);
    return AudioClip::FromSamples(name, std::move(samples));
}

class SoundMusicManagerTest : public ::testing::Test {
 protected:
    SoundMusicManagerTest() : store(Store::OpenInMemory()) { CustomPlayerPrefs::AttachStore(*store); }
    ~SoundMusicManagerTest() override {
        audio.reset();
        engine.reset();
        CustomPlayerPrefs::DetachStore();
    }

    // Starts the game with a scene holding a manager whose two themes are test tones (the
    // effects are the build's own sounds).
    SoundMusicManager& StartGame() {
        audio.reset();  // the sound goes before the engine it follows
        engine.reset();
        engine = std::make_unique<Engine>();
        audio = std::make_unique<AudioSystem>(*engine);
        engine->Scenes().RegisterScene(NameScene::SceneBegin, "SceneBegin", BuildWithManager);
        engine->Scenes().RegisterScene(NameScene::SceneHome, "SceneHome", BuildWithManager);
        engine->Scenes().LoadScene(NameScene::SceneBegin);
        Frames(2);
        return *SoundMusicManager::instance.Get();
    }
    static void BuildWithManager(Scene& scene) {
        auto& manager = *SoundMusicManager::CreateIn(scene).GetComponent<SoundMusicManager>();
        manager.musicHome = Tone("home theme", 30);
        manager.musicGameOver = Tone("game-over theme", 30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // The clips the mixer is playing (as of the last frame's changes), by name.
    std::vector<std::string> Sounding() {
        Frames(1);
        std::vector<std::string> names;
        AudioMixer& mixer = audio->Mixer();
        for (int voice = 0; voice < AudioMixer::MAX_VOICES; ++voice) {
            if (mixer.IsPlaying(voice) && mixer.Clip(voice)) names.push_back(mixer.Clip(voice)->Name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<Store> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(SoundMusicManagerTest, TheSwitchesAreStoredAndAFirstStartTurnsBothOn) {
    EXPECT_TRUE(SoundMusicManager::GetMusic()) << "a fresh store reads on";
    EXPECT_TRUE(SoundMusicManager::GetSound());
    SoundMusicManager::SetMusic(false);
    SoundMusicManager::SetSound(false);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("SETTING_MUSIC", -1), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("SETTING_SOUND", -1), 0);
    EXPECT_FALSE(SoundMusicManager::GetMusic());
    CustomPlayerPrefs::SetInt("SETTING_SOUND", 7);
    EXPECT_FALSE(SoundMusicManager::GetSound()) << "only 1 is on";

    StartGame();
    EXPECT_TRUE(SoundMusicManager::GetMusic()) << "the very first start writes both on";
    EXPECT_TRUE(SoundMusicManager::GetSound());
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("GameStartFirstTime"));
    EXPECT_EQ(CustomPlayerPrefs::GetInt("GameStartFirstTime", -1), 0);
    EXPECT_FALSE(SoundMusicManager::IsGameStartedForTheFirstTime());

    // A later start keeps what the player chose.
    SoundMusicManager::SetMusic(false);
    StartGame();
    EXPECT_FALSE(SoundMusicManager::GetMusic());
}

TEST_F(SoundMusicManagerTest, TheMusicFollowsTheMusicSwitchAlone) {
    SoundMusicManager& manager = StartGame();
    SoundMusicManager::SetSound(false);
    manager.MusicHome(true);
    EXPECT_EQ(Sounding(), Names{"home theme"}) << "sound off does not touch the music";
    EXPECT_TRUE(manager.audioSourceMusic->Loop());
    Frames(120);
    EXPECT_GT(manager.audioSourceMusic->Time(), 1.9);

    SoundMusicManager::SetMusic(false);
    manager.MusicHome(true);  // what the settings panel does after flipping the switch
    EXPECT_EQ(Sounding(), Names{}) << "off stops the music at once";
    SoundMusicManager::SetMusic(true);
    manager.MusicHome(true);
    EXPECT_EQ(Sounding(), Names{"home theme"});
    EXPECT_LT(manager.audioSourceMusic->Time(), 0.1) << "on restarts the menu music from the beginning";

    manager.MusicGameOver();
    EXPECT_EQ(Sounding(), Names{"game-over theme"});
    manager.MusicHome(false);  // the battle screen starts
    EXPECT_EQ(Sounding(), Names{});
    SoundMusicManager::SetMusic(false);
    manager.MusicGameOver();
    EXPECT_EQ(Sounding(), Names{});
}

TEST_F(SoundMusicManagerTest, EachEffectPlaysItsOwnSoundOnlyWhileSoundIsOn) {
    SoundMusicManager& manager = StartGame();
    struct Effect {
        void (SoundMusicManager::*play)();
        const char* clip;
    };
    const Effect effects[] = {
        {&SoundMusicManager::ClickButton, "Sounds/ClickButton"},
        {&SoundMusicManager::ClickButtonPlayFree, "Sounds/ClickPlayFree"},
        {&SoundMusicManager::ClickButtonExit, "Sounds/ClickExit"},
        {&SoundMusicManager::ShowPopup, "Sounds/ShowPopup"},
        {&SoundMusicManager::RotateLuckyWheel, "Sounds/RotateLuckyWheel"},
        {&SoundMusicManager::AddCoin, "Sounds/AddCoin"},
        {&SoundMusicManager::GiftSkin, "Sounds/GiftSkin"},
        {&SoundMusicManager::Total, "Sounds/Total"},
        {&SoundMusicManager::CountDown, "Sounds/CountDown"},
    };
    for (const Effect& effect : effects) {
        SoundMusicManager::SetSound(true);
        (manager.*effect.play)();
        EXPECT_EQ(Sounding(), Names{effect.clip});
        Frames(120);  // every effect is over within two seconds
        EXPECT_EQ(Sounding(), Names{}) << effect.clip << " plays once";
        SoundMusicManager::SetSound(false);
        (manager.*effect.play)();
        EXPECT_EQ(Sounding(), Names{}) << effect.clip << " with sound off";
    }

    // Effects sound beside the music, and a missing clip is silence rather than a fault.
    SoundMusicManager::SetSound(true);
    manager.MusicHome(true);
    manager.ClickButton();
    manager.PlaySound(nullptr, 1.0f, false);
    EXPECT_EQ(Sounding(), (Names{"Sounds/ClickButton", "home theme"}));
}

TEST_F(SoundMusicManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsPlaying) {
    SoundMusicManager& first = StartGame();
    first.MusicHome(true);
    Frames(60);
    engine->Scenes().LoadScene(NameScene::SceneHome);
    Frames(3);
    EXPECT_EQ(SoundMusicManager::instance.Get(), &first);
    EXPECT_EQ(engine->Scenes().Find("SceneHome/soundMusicManager"), nullptr);
    ASSERT_NE(engine->Scenes().Find("Persistent/soundMusicManager/audioSourceMusic"), nullptr);
    EXPECT_EQ(Sounding(), Names{"home theme"});
    EXPECT_GT(first.audioSourceMusic->Time(), 1.0) << "no restart across the scene load";
}

// The build synthesises every interface sound: each decodes, is short, is clearly audible
// and stays below full scale.
TEST(InterfaceSoundsTest, EveryEffectTheBuildMakesIsShortAudibleAndUnclipped) {
    const char* files[] = {"ClickButton", "ClickPlayFree", "ClickExit", "ShowPopup", "RotateLuckyWheel",
                           "AddCoin",     "Total",         "CountDown", "Rating",    "GiftSkin"};
    for (const char* file : files) {
        const auto clip = Resources::LoadAudioClip(std::string(SoundMusicManager::SOUNDS_FOLDER) + file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_GT(clip->Length(), 0.03) << file;
        EXPECT_LT(clip->Length(), 1.5) << file;
        float peak = 0;
        double energy = 0;
        for (std::int64_t i = 0; i < clip->Frames() * AudioClip::CHANNELS; ++i) {
            peak = std::max(peak, std::abs(clip->Samples()[i]));
            energy += clip->Samples()[i] * clip->Samples()[i];
        }
        EXPECT_GT(peak, 0.3f) << file;
        EXPECT_LT(peak, 0.95f) << file;
        EXPECT_GT(std::sqrt(energy / (clip->Frames() * AudioClip::CHANNELS)), 0.02) << file << " has a body";
    }
}

// The two themes are whole pieces of music that loop: a minute or more, at a steady level,
// ending on their last note rather than on silence.
TEST(InterfaceSoundsTest, TheThemesAreLongLevelledAndLoopWithoutAGap) {
    for (const char* file : {"MusicHome", "MusicGameOver"}) {
        const auto clip = Resources::LoadAudioClip(std::string(SoundMusicManager::SOUNDS_FOLDER) + file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_GE(clip->Length(), 55.0) << file;
        EXPECT_LE(clip->Length(), 160.0) << file;
        const float* samples = clip->Samples();
        const std::int64_t count = clip->Frames() * AudioClip::CHANNELS;
        float peak = 0;
        double energy = 0;
        std::int64_t lastAudible = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            energy += samples[i] * samples[i];
            if (std::abs(samples[i]) > 0.01f) lastAudible = i;
        }
        EXPECT_LT(peak, 0.99f) << file << " clips";
        EXPECT_GT(std::sqrt(energy / count), 0.03) << file << " is too quiet";
        EXPECT_LT(static_cast<double>(count - lastAudible) / (AudioClip::SAMPLE_RATE * AudioClip::CHANNELS), 1.0)
            << file << " ends in silence, a gap when it loops";
    }
}
