// The gameplay scene of the normal flow: built from the selection the menus wrote in the
// registry, played from the catalogue, and handed over to the win screen at its end.
#include <gtest/gtest.h>

#include "app/SceneWiring.h"
#include "data/DataSong.h"
#include "data/NameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

using namespace Beatclash;

TEST(GameplaySceneOfTheGame, PlaysTheSelectedSongAndShowsTheWinAtTheEnd) {
    auto store = Platform::Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    Platform::Engine engine(Platform::EngineConfig{true, 60, 3, std::nullopt});
    Platform::AudioSystem audio(engine);
    App::RegisterScenes(engine.Scenes(), App::CommandLineOptions{});

    // What the song list writes for "lanterns" on easy, with automatic play on.
    const int idSong = Data::DataSong::GetIdByNameSong("lanterns");
    VariableSystem::TypeMode(Data::NameMode::FreeMode);
    VariableSystem::NameSong("lanterns");
    VariableSystem::IDSong(idSong);
    VariableSystem::TypePlay(Data::TypePlay::Easy);
    VariableSystem::AutoPlay(true);
    engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
    engine.RunFrame();
    engine.RunFrame();

    GamePlay::Song* song = GamePlay::Song::instance.Get();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->txtNameSong, "LANTERNS");
    EXPECT_EQ(song->selection.idSong, idSong);
    EXPECT_EQ(song->selection.musicClip, Data::DataSong::GetSongByID(idSong));
    EXPECT_FLOAT_EQ(song->selection.timeDelayNote, Data::DataSong::GetTimeDelayNote(idSong, Data::TypePlay::Easy));
    ASSERT_TRUE(song->selection.chartText.has_value());
    EXPECT_EQ(*song->selection.chartText, *Data::DataSong::GetJsonFile(idSong, Data::TypePlay::Easy));

    // Played to its end; the win hands over to the win panel with the lucky coin.
    auto winShown = [&engine] {
        Platform::GameObject* win = engine.Scenes().Find("SceneGameplay/uiGameplayManager/panelWin/panelLuckyCoin");
        return win && win->ActiveInHierarchy();
    };
    int frames = 0;
    while (!winShown() && frames < 200000) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_TRUE(winShown());
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "SceneGameplay");
    EXPECT_GT(VariableSystem::TotalScore(), 0);
    EXPECT_FALSE(VariableSystem::ShowListSong()) << "an unlocked song is no trial";
    CustomPlayerPrefs::DetachStore();
}
