// Every screen that asks for a rewarded video, in the game's own scenes, with no video ready:
// the request reports that nothing was shown, no answer ever comes, and the screen works again
// at once without a reward.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../ui/gameplay/GameplayScreensHarness.h"
#include "data/DataQuest.h"
#include "data/NameScene.h"
#include "engine/automation/AutomationPath.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/home/ElementDailyGift.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupOfferClaimX2.h"
#include "ui/home/UIHomeManager.h"

namespace {

using namespace Beatclash;
using GameplayScreens::GameplayRun;
using UI::HomeUI::UIHomeManager;

// Runs a table of screens through one test. Each entry opens its screen and hands back the button
// that asks for a video, names the placement the request must carry, and may say what the player
// does next. The test gives every entry a fresh GameplayRun with no video to offer, presses the
// button once and compares coins and hearts with their values just before the press. Requests are
// counted in run.ads.videos, which is how a live button is told from a dead one.
const std::string STORY = "SceneHome/canvas/popupListSongStoryMode/";
const std::string WHEEL = "SceneHome/**/panelLuckyWheel/";
const std::string HUB_WHEEL = "SceneHome/canvas/panelHomeUI/btnLuckyWheel";

Platform::GameObject* Object(GameplayRun& run, const std::string& pattern) {
    return Platform::FindObjectByPattern(run.Engine().Scenes(), pattern);
}
// Null means either that no object matches or that the match has no Button; for the button an
// entry opens with, the test reports both as a failure.
Platform::Button* ButtonAt(GameplayRun& run, const std::string& pattern) {
    Platform::GameObject* object = Object(run, pattern);
    return object ? object->GetComponent<Platform::Button>() : nullptr;
}
// A press as the pointer gives it: nothing happens on a hidden or greyed-out button.
void Press(GameplayRun& run, const std::string& pattern) {
    Platform::Button* button = ButtonAt(run, pattern);
    // A failed ASSERT leaves only this helper: the caller carries on with its next step, with the
    // failure already recorded.
    ASSERT_NE(button, nullptr) << pattern;
    button->Click();
    run.Frames(1);
}
// False for a missing object as well as for one that is hidden itself or through a parent.
bool Shown(GameplayRun& run, const std::string& pattern) {
    Platform::GameObject* object = Object(run, pattern);
    return object && object->ActiveInHierarchy();
}

// Loads the home scene and runs a few frames before reading the instance. Stored values that a
// screen depends on are set before this call.
UIHomeManager& Home(GameplayRun& run) {
    run.Engine().Scenes().LoadScene(Data::NameScene::SceneHome);
    run.Frames(3);
    UIHomeManager* home = UIHomeManager::instance.Get();
    EXPECT_NE(home, nullptr);
    return *home;
}

// The name only labels failures. An open function may return null when its screen cannot be
// reached, which the test turns into a failure, and it must not cause a video request itself,
// since the test expects its own press to be the first.
struct AskingScreen {
    const char* name;
    const char* placement;
    // Brings the screen up and returns its asking button.
    std::function<Platform::Button*(GameplayRun&)> open;
    // What the player can do next; by default the same button asks again.
    std::function<void(GameplayRun&, Platform::Button&)> then;
};

// Expects exactly two requests, the test's press and this one, so it has to run before anything
// else that could ask for a video.
void AsksAgain(GameplayRun& run, Platform::Button& button) {
    EXPECT_TRUE(button.Interactable());
    button.Click();
    EXPECT_EQ(run.ads.videos.size(), 2u) << "a second press asks again";
}

const AskingScreen SCREENS[] = {
    {"story-mode TRY, then PLAY on an open week", "TrySongStoryMode",
     [](GameplayRun& run) {
         VariableSystem::StoreHeart(3);
         Home(run);
         Press(run, "SceneHome/canvas/panelHomeUI/btnStoryMode");
         // Three presses lead to week3, whose TRY button is under test; the single btnBack later
         // returns to week2 and its PLAY button.
         for (int page = 0; page < 3; ++page) {
             Press(run, STORY + "btnNext");
             run.Seconds(0.6);
         }
         return ButtonAt(run, STORY + "parentList/week3/btnTry");
     },
     [](GameplayRun& run, Platform::Button& button) {
         AsksAgain(run, button);
         Press(run, STORY + "btnBack");
         run.Seconds(0.6);
         Press(run, STORY + "parentList/week2/btnPlay");
         EXPECT_TRUE(run.Until([&run] { return run.SceneName() == "SceneGameplay"; }, 5)) << "PLAY starts the week";
     }},
    {"free-mode TRY", "TrySongFreeMode",
     [](GameplayRun& run) {
         Home(run);
         Press(run, "SceneHome/canvas/panelHomeUI/btnPlayFree");
         Press(run, "SceneHome/**/parentList/tab3");
         return ButtonAt(run,
                         "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong3/content/static/"
                         "btnWatchAds");
     },
     nullptr},
    {"heart pop-up Watch", "GetHeart_InHome",
     [](GameplayRun& run) {
         Home(run).ShowPopupGetHeart();
         run.Frames(1);
         return ButtonAt(run, "SceneHome/**/popupGetHeart/imgFrame/btnWatch");
     },
     nullptr},
    {"lucky wheel video spin: the exit works, the spin after reopening", "Lucky_Wheel_Spin",
     [](GameplayRun& run) {
         // With no free spin stored, the spin button has to ask for a video. The gift entry below
         // leaves the count alone and uses the free spin.
         VariableSystem::AmountFreeSpinLuckyWheel(0);
         Home(run).ShowPanelLuckyWheel();
         run.Frames(1);
         return ButtonAt(run, WHEEL + "btnSpin");
     },
     [](GameplayRun& run, Platform::Button& button) {
         button.Click();
         // Still 1: unlike the other screens, a second press here asks for nothing, so this entry
         // cannot use AsksAgain.
         EXPECT_EQ(run.ads.videos.size(), 1u) << "the spin waits for the panel to open again";
         Press(run, WHEEL + "btnExit");
         EXPECT_TRUE(Shown(run, HUB_WHEEL)) << "the exit leaves at once";
         Press(run, HUB_WHEEL);
         // The button is looked up again by its path after the panel has been reopened through the
         // hub.
         Press(run, WHEEL + "btnSpin");
         EXPECT_EQ(run.ads.videos.size(), 2u) << "reopened, the spin asks again";
     }},
    {"lucky wheel gift x2", "Lucky_Wheel",
     [](GameplayRun& run) -> Platform::Button* {
         Home(run).ShowPanelLuckyWheel();
         run.Frames(1);
         Press(run, WHEEL + "btnSpin");  // the free spin
         // The gift pop-up appears some time after the spin, so it is polled for. The early
         // nullptr is why the lambda spells out its return type: it and a Button pointer would not
         // deduce to one type.
         if (!run.Until([&run] { return Shown(run, WHEEL + "popupGiftLuckyWheel/obj/btnClaimX2"); }, 8)) return nullptr;
         return ButtonAt(run, WHEEL + "popupGiftLuckyWheel/obj/btnClaimX2");
     },
     [](GameplayRun& run, Platform::Button& button) {
         // The plain claim has to stay usable, so the player can still take the single gift.
         EXPECT_TRUE(ButtonAt(run, WHEEL + "popupGiftLuckyWheel/obj/btnClaim")->Interactable());
         AsksAgain(run, button);
     }},
    {"daily gift next day", "NextDay_DailyGift",
     [](GameplayRun& run) {
         UIHomeManager& home = Home(run);
         home.ShowPanelDailyGift();
         // The cast is unchecked and holds only while this field really points to a
         // PanelDailygift; the quest and skin shop entries rely on the same thing.
         auto& panel = static_cast<UI::HomeUI::PanelDailygift&>(*home.panelDailygift);
         panel.listElementDailyGifts[0]->button->Click();  // today's card
         // Waits just past the collect effect, because the test requires the next-day button to be
         // active and pressable as soon as it is returned.
         run.Seconds(UI::HomeUI::PanelDailygift::COLLECT_EFFECT_SECONDS + 0.1);
         return panel.btnNextDayADS;
     },
     nullptr},
    {"daily quest reward x2", "Daily_Quest",
     [](GameplayRun& run) {
         UIHomeManager& home = Home(run);
         // Every quest is marked finished before the panel opens, so that its claim button leads
         // to the x2 offer.
         for (int id = 0; id < Data::DataQuest::Count(); ++id) Data::DataQuest::SetFinishQuest(id, true);
         home.ShowPanelQuest();
         run.Frames(1);
         auto& quest = static_cast<UI::HomeUI::PanelQuest&>(*home.panelQuest);
         quest.btnClaim->Click();
         return quest.popupOfferClaimX2->btnClaimX2;
     },
     nullptr},
    {"skin shop free card", "Shop_Skin",
     [](GameplayRun& run) {
         UIHomeManager& home = Home(run);
         home.ShowPanelShopSkin();
         run.Frames(1);
         return static_cast<UI::HomeUI::PanelShopSkin&>(*home.panelShopSkin).listElementShopSkin.at(0)->btnSelect;
     },
     nullptr},
    {"not-enough pop-up video", "GetCoinWhenNotEnough",
     [](GameplayRun& run) {
         UIHomeManager& home = Home(run);
         home.ShowPopupNotEnough(static_cast<int>(UI::TypeNotEnough::Coin), home.coin, home.parentSpawnCoin);
         run.Frames(1);
         return ButtonAt(run, "SceneHome/canvas/popupNotEnough/imgFrame/btnAdsCoin");
     },
     nullptr},
    {"pause panel Restart on a trial song", "RestartSong_FreeMode",
     [](GameplayRun& run) -> Platform::Button* {
         run.SelectFree("static");  // locked: played as a trial
         run.Load();
         if (!run.UntilPlaying()) return nullptr;
         run.Click("btnPause");
         run.Frames(1);
         return ButtonAt(run, "SceneGameplay/uiGameplayManager/panelPause/imgFrame/btnRestart");
     },
     nullptr},
    {"lucky coin video after a win", "WinGame_FreeMode",
     [](GameplayRun& run) -> Platform::Button* {
         run.SelectFree("lanterns");
         run.Load();
         if (!run.WinNow()) return nullptr;
         return ButtonAt(run, "SceneGameplay/uiGameplayManager/panelWin/panelLuckyCoin/imgFrame/btnAds");
     },
     nullptr},
};

}  // namespace

TEST(AskingScreensWithoutVideo, EachScreenIsLiveAgainAtOnceAndRewardsNothing) {
    for (const AskingScreen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        GameplayRun run;
        // Set before the screen opens and never turned back, so the repeat presses go without a
        // video too.
        run.ads.fill = false;
        Platform::Button* button = screen.open(run);
        // A failed ASSERT here ends the whole test, so the screens later in the table are not run.
        ASSERT_NE(button, nullptr);
        // A click on a hidden or greyed-out button does nothing, so this rules that out as the
        // reason for a missing request.
        ASSERT_TRUE(button->Interactable() && button->IsActiveAndEnabled());
        // Read after the screen is open, so whatever the opening steps paid, such as today's gift,
        // is not mistaken for a reward.
        const int coins = VariableSystem::StoreCoin();
        const int hearts = VariableSystem::StoreHeart();
        button->Click();
        // Asserted because the next line reads the first request.
        ASSERT_EQ(run.ads.videos.size(), 1u);
        EXPECT_EQ(run.ads.videos[0].first, screen.placement);
        run.Frames(1);
        EXPECT_EQ(VariableSystem::StoreCoin(), coins) << "no reward without a video";
        EXPECT_EQ(VariableSystem::StoreHeart(), hearts);
        if (screen.then)
            screen.then(run, *button);
        else
            AsksAgain(run, *button);
    }
}
