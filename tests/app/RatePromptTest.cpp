// The rate prompt's top star in the running game's two scenes that show it: the store's page
// opens (the rate flow starts) and the game never asks again.
#include <gtest/gtest.h>

#include <string>

#include "../ui/gameplay/GameplayScreensHarness.h"
#include "ads/CC_Interface.h"
#include "data/NameScene.h"
#include "engine/automation/AutomationPath.h"
#include "platform/Settings.h"
#include "ui/home/UIHomeManager.h"

namespace {

using namespace Beatclash;
using GameplayScreens::GameplayRun;

// Pairs each scene that shows the rate prompt with a way to open it and the path of its top star.
// The test walks the pairs, starting a new run for each, opening the prompt, clicking the star and
// checking that the rate flow began and the game is marked as rated.
struct SceneWithRate {
    const char* name;
    const char* topStar;
    void (*open)(GameplayRun&);
};

const SceneWithRate SCENES[] = {
    {"home", "SceneHome/**/panelRate/listElementRate/star4",
     [](GameplayRun& run) {
         run.Engine().Scenes().LoadScene(Data::NameScene::SceneHome);
         // Frames run before the home manager's instance is used, because it belongs to the scene
         // just requested.
         run.Frames(3);
         UI::HomeUI::UIHomeManager::instance->ShowPanelRate();
     }},
    {"after a battle", "SceneGameplay/**/panelRate/listElementRate/star4",
     [](GameplayRun& run) {
         run.SelectFree("lanterns");
         run.Load();
         run.Ui()->panelRate->Show();
     }},
};

}  // namespace

TEST(RatePrompt, TheTopStarOpensTheStorePageInEitherScene) {
    const Platform::Settings saved = Platform::Settings::Current();
    // The settings are shared by the whole process, so the saved copy is put back after the loop
    // for later tests.
    Platform::Settings::SetCurrent(
        Platform::Settings(nlohmann::json{{CC_Interface::STORE_URL_SETTING, "https://store.example.invalid/app?id="}}));
    for (const SceneWithRate& scene : SCENES) {
        SCOPED_TRACE(scene.name);
        GameplayRun run;
        // Created in the persistent scene, ahead of the scene change that opening the prompt
        // brings, so the same object can be checked after the click.
        CC_Interface& ads = CC_Interface::CreateIn(run.Engine().Scenes().PersistentScene());
        run.Frames(1);
        ASSERT_EQ(CC_Interface::current.Get(), &ads);
        scene.open(run);
        run.Frames(1);
        Platform::GameObject* star = Platform::FindObjectByPattern(run.Engine().Scenes(), scene.topStar);
        ASSERT_NE(star, nullptr);
        ASSERT_TRUE(star->ActiveInHierarchy());
        star->GetComponent<Platform::Button>()->Click();
        EXPECT_TRUE(ads.isRateProgress) << "the store's page is opening";
        EXPECT_TRUE(VariableSystem::IsRate()) << "and the game asks no more";
    }
    Platform::Settings::SetCurrent(saved);
}
