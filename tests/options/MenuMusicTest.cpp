// The game as it starts: the services of the run and the loading screen, headless, with
// the build's own themes. The menu music must be playing once the loading screen is up.
#include "app/CommandLine.h"
#include "app/RunServices.h"
#include "app/SceneWiring.h"
#include "data/NameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "options/SoundMusicManager.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

using namespace Beatclash;

TEST(MenuMusicTest, TheMenuMusicPlaysFromTheLoadingScreenUnlessMusicIsOff) {
    for (bool musicOn : {true, false}) {
        auto store = Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        CustomPlayerPrefs::SetInt(SoundMusicManager::GAME_START_FIRST_TIME, 0);  // not the first start
        SoundMusicManager::SetMusic(musicOn);
        {
            Platform::Engine engine;
            Platform::AudioSystem audio(engine);
            App::RegisterScenes(engine.Scenes(), App::CommandLineOptions{});
            App::StartRunServices(engine);
            engine.Scenes().LoadScene(Data::NameScene::SceneBegin);
            for (int frame = 0; frame < 120; ++frame) engine.RunFrame();

            ASSERT_TRUE(SoundMusicManager::instance);
            const Platform::AudioSource& music = *SoundMusicManager::instance->audioSourceMusic;
            EXPECT_EQ(music.IsPlaying(), musicOn);
            if (musicOn) {
                ASSERT_NE(music.Clip(), nullptr) << "the home theme was not found";
                EXPECT_EQ(music.Clip()->Name(), "Sounds/MusicHome");
                EXPECT_NEAR(music.Time(), 2.0, 0.1) << "from the first frame of the loading screen";
            }
        }
        CustomPlayerPrefs::DetachStore();
    }
}
