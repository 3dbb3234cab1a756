// The medium rectangle: up while a marked panel is open, hidden (and reloaded) when the last
// one closes, never shown for a panel that closed within its delay, hidden and brought back by
// a covering pop-up, and gone with every scene change.
#include "AdsTestSupport.h"

#include "ads/ConfigStateMrec.h"
#include "ads/ObjectMrect.h"

#include <gtest/gtest.h>

namespace AdsTest {
namespace {

struct MarkedPanels {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* popup = nullptr;
};

// A scene with two marked panels (1 s delay) and a covering pop-up, all closed.
MarkedPanels BuildPanels(AdsRun& run) {
    MarkedPanels panels;
    run.engine->Scenes().RegisterScene(NameScene::SceneHome, "SceneHome", [&panels](Scene& scene) {
        GameObject& root = scene.CreateObject("canvas");
        for (GameObject** slot : {&panels.first, &panels.second}) {
            GameObject& panel = root.CreateChild(slot == &panels.first ? "panelLuckyWheel" : "PanelDailyGift");
            panel.AddComponent<ObjectMrect>().timeDelayShow = 1.0f;
            panel.SetActive(false);
            *slot = &panel;
        }
        GameObject& popup = root.CreateChild("PopupGetHeart");
        auto& config = popup.AddComponent<ConfigStateMrec>();
        config.isOff_MrecWhen_Show = true;
        config.isOn_MrecWhen_Hide = true;
        popup.SetActive(false);
        panels.popup = &popup;
    });
    run.engine->Scenes().LoadScene(NameScene::SceneHome);
    run.Frames(2);
    return panels;
}

bool MrecUp(AdsRun& run) { return run.Find("houseAds/houseAdMrec")->ActiveSelf(); }

// The start, the panels, and the first marked panel open past its delay.
MarkedPanels FirstPanelShowingTheRectangle(AdsRun& run) {
    run.Settle();
    MarkedPanels panels = BuildPanels(run);
    panels.first->SetActive(true);
    run.Seconds(1.1);
    return panels;
}

TEST(MrecTest, TheRectangleStaysWhileAnyMarkedPanelIsOpen) {
    AdsRun run;
    run.Settle();
    MarkedPanels panels = BuildPanels(run);
    panels.first->SetActive(true);
    panels.first->SetActive(false);  // the same marker again, without closing in between:
    panels.first->SetActive(true);
    panels.second->SetActive(true);
    EXPECT_EQ(MrecManager::instance->GetCountListMrec(), 2) << "listed once each";
    run.Seconds(0.5);
    EXPECT_FALSE(MrecUp(run)) << "within the delay";
    run.Seconds(0.6);
    EXPECT_TRUE(MrecUp(run));
    EXPECT_TRUE(run.Logged("Show MREC"));
    EXPECT_TRUE(run.Logged("Stop Refresh MREC"));
    panels.first->SetActive(false);
    run.Frames(1);
    EXPECT_TRUE(MrecUp(run)) << "the other marked panel is still open";
    const std::size_t loads = run.Events("load", "mrec").size();
    panels.second->SetActive(false);
    run.Frames(1);
    EXPECT_FALSE(MrecUp(run));
    EXPECT_TRUE(run.Logged("Hide MREC"));
    EXPECT_EQ(run.Events("load", "mrec").size(), loads + 1) << "a fresh rectangle for the next showing";
    run.Seconds(1);
    EXPECT_TRUE(CC_Ads::Current->mrecIsLoaded);
    EXPECT_TRUE(run.Logged("MREC LOADED"));
}

TEST(MrecTest, APanelClosedWithinItsDelayShowsNothing) {
    AdsRun run;
    run.Settle();
    MarkedPanels panels = BuildPanels(run);
    panels.first->SetActive(true);
    run.Seconds(0.5);
    panels.first->SetActive(false);
    run.Seconds(2);
    EXPECT_FALSE(MrecUp(run));
    EXPECT_EQ(run.Shown("mrec"), 0);
    // Reopened: only the new opening's delay counts.
    panels.first->SetActive(true);
    run.Seconds(0.5);
    EXPECT_FALSE(MrecUp(run));
    run.Seconds(0.6);
    EXPECT_TRUE(MrecUp(run));
}

TEST(MrecTest, ACoveringPopupHidesTheRectangleAndBringsItBackOnlyOverAMarkedPanel) {
    AdsRun run;
    MarkedPanels panels = FirstPanelShowingTheRectangle(run);
    ASSERT_TRUE(MrecUp(run));
    panels.popup->SetActive(true);
    run.Frames(1);
    EXPECT_FALSE(MrecUp(run));
    EXPECT_EQ(MrecManager::instance->GetCountListMrec(), 1) << "the registry is not changed";
    panels.popup->SetActive(false);
    run.Seconds(1);  // the fresh rectangle loads
    EXPECT_TRUE(MrecUp(run));
    // Over no marked panel, closing the pop-up brings nothing back.
    panels.first->SetActive(false);
    panels.popup->SetActive(true);
    panels.popup->SetActive(false);
    run.Seconds(1);
    EXPECT_FALSE(MrecUp(run));
}

TEST(MrecTest, LeavingASceneClearsTheRegistryAndHidesTheRectangle) {
    AdsRun run;
    FirstPanelShowingTheRectangle(run);
    ASSERT_TRUE(MrecUp(run));
    MrecManager::instance->ClearMrec();
    run.engine->Scenes().LoadScene(NameScene::SceneBegin);
    run.Frames(2);
    EXPECT_FALSE(MrecUp(run));
    EXPECT_EQ(MrecManager::instance->GetCountListMrec(), 0);
}

TEST(MrecTest, WithTheNoAdsSwitchShowingAndLoadingDoNothingButHidingHides) {
    AdsRun run;
    MarkedPanels panels = FirstPanelShowingTheRectangle(run);
    ASSERT_TRUE(MrecUp(run));
    VariableSystem::IsRemoveAdsHack(true);
    const std::size_t loads = run.Events("load", "mrec").size();
    panels.first->SetActive(false);
    run.Frames(1);
    EXPECT_FALSE(MrecUp(run));
    EXPECT_EQ(run.Events("load", "mrec").size(), loads) << "no reload";
    panels.first->SetActive(true);
    run.Seconds(1.5);
    EXPECT_FALSE(MrecUp(run));
    VariableSystem::IsRemoveAdsHack(false);
}

}  // namespace
}  // namespace AdsTest
