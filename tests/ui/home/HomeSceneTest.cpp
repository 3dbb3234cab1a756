// The home scene built as the game builds it, on a store in memory and the game's own
// catalogue, driven through its screens' handlers on the simulated clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/Catalogue.h"
#include "data/DataQuest.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementListSongStoryMode.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/NetworkWatch.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelLoadingStartGame.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/SceneBeginBuilder.h"
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/UIHomeManager.h"

using namespace Beatclash;
using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;
using Data::NameScene;

namespace {

using namespace std::chrono;

// Midday in local time on the given date. The calendar date is turned into a day count first and
// the twelve hours are added to that.
LocalDateTime At(int y, unsigned m, unsigned d) {
    return LocalDateTime{local_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{12}};
}

// A developer panel stand-in: the gesture only has to open some panel.
class StandInPanel : public CloneableComponent<StandInPanel, PanelBase> {};

// Saved values may be written before Start, because the store is attached in the constructor. The
// engine, and with it any scene, exists only from Start on.
class HomeScene : public ::testing::Test {
 protected:
    HomeScene() : store_(Store::OpenInMemory()) {
        CustomPlayerPrefs::AttachStore(*store_);
        Data::ConnectCatalogueToRegistry();  // the registry's week-sort list reads the weeks
        // The offline spell is kept in static state, so without this reset one test would inherit
        // the spell of the test before it.
        NetworkWatch::ResetSpell();
        // The source reads `online` when it is asked, so a test can drop or restore the network
        // midway by setting the member.
        NetworkWatch::SetOnlineSource([this] { return online; });
    }
    // The engine goes first, while its scenes can still reach the store and the online source. The
    // source is then cleared because its lambda holds a pointer to this fixture.
    ~HomeScene() override {
        engine_.reset();
        NetworkWatch::SetOnlineSource(nullptr);
        CustomPlayerPrefs::DetachStore();
    }
    // The engine at `now`, with the home scene (and, with `fromLoading`, the loading screen
    // first) registered and loaded.
    void Start(LocalDateTime now = At(2024, 5, 1), bool fromLoading = false) {
        // With `fromLoading` the `manager` member stays null, as the home scene's manager is not
        // looked up. Such a test has to reach its objects by path.
        EngineConfig config;
        config.now = now;
        engine_ = std::make_unique<Engine>(config);
        HomeSceneParts parts;
        // The parameter `manager` hides the fixture's member of the same name. The panel is
        // assigned to the manager being built, at a time when the member is not yet set.
        parts.buildDeveloperPanel = [this](GameObject& canvas, UIHomeManager& manager) {
            GameObject& object = canvas.CreateChild("panelHack");
            developerPanel = &object;
            manager.panelHack = &object.AddComponent<StandInPanel>();
            // Hidden from the start, so that an active panel later can only mean that something
            // opened it.
            object.SetActive(false);
        };
        engine_->Scenes().RegisterScene(NameScene::SceneBegin, "SceneBegin", BuildSceneBegin);
        // `parts` is captured by copy because it is local to Start, while the loading screen may
        // have the home scene built after Start has returned.
        engine_->Scenes().RegisterScene(NameScene::SceneHome, "SceneHome",
                                        [parts](Scene& scene) { BuildSceneHome(scene, parts); });
        engine_->Scenes().LoadScene(fromLoading ? NameScene::SceneBegin : NameScene::SceneHome);
        Frames(2);
        if (!fromLoading) {
            manager = UIHomeManager::instance.Get();
            ASSERT_NE(manager, nullptr);
            // Replaces the pop-up for a missing currency with a recorder. Tests then read from
            // `notEnough` which types were asked for and how often.
            manager->showPopupNotEnough = [this](int type, StoreCoin*, RectTransform*) { notEnough.push_back(type); };
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Counts 60 frames to a second and rounds to the nearest frame. For 2.3 seconds the sum is
    // about 138.5, cut to 138; without the half, a product a hair under 138 would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    GameObject* Find(const std::string& path) { return engine_->Scenes().Find("SceneHome/canvas/" + path); }
    // False both for a path that does not exist and for an object hidden by one of its parents.
    bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Rows are found by object name, so Row(2, "clockwork") looks under
    // listSong2/content/clockwork. The tab need not be the open one.
    ElementListSong& Row(int tab, const std::string& song) {
        GameObject* object =
            Find("popupListSongFreeMode/parentListPopup/listSong" + std::to_string(tab) + "/content/" + song);
        EXPECT_NE(object, nullptr) << song;
        return *object->GetComponent<ElementListSong>();
    }
    // Weeks count from 0, so Week(3) is the fourth. The lookup goes by name and does not depend on
    // the order in which the pages are arranged.
    ElementListSongStoryMode& Week(int week) {
        GameObject* object = Find("popupListSongStoryMode/parentList/week" + std::to_string(week));
        EXPECT_NE(object, nullptr) << week;
        return *object->GetComponent<ElementListSongStoryMode>();
    }
    void OpenFreeMode() {
        // The mode has to be stored before ShowListSong, which takes no argument and opens the
        // list for the stored mode.
        VariableSystem::TypeMode(Data::NameMode::FreeMode);
        manager->ShowListSong();
        Frames(1);
    }
    void OpenTab(int tab) {
        manager->popupListSongFreeMode->TabAt(tab)->OnClickTab();
        Frames(1);
    }
    void OpenStoryMode() {
        VariableSystem::TypeMode(Data::NameMode::StoryMode);
        manager->ShowListSong();
        Frames(1);
    }

    bool online = false;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Engine> engine_;
    UIHomeManager* manager = nullptr;
    GameObject* developerPanel = nullptr;
    std::vector<int> notEnough;
};

TEST_F(HomeScene, BuyingTheLastLockedSongOfAWeekMarksTheWeekNewExactlyOnce) {
    // Online, so the pop-up for a missing network stays out of this test.
    online = true;
    Start();
    // Enough for both purchases: 5000 less 600 leaves 4400, and less 900 for the second song
    // leaves 3500.
    VariableSystem::StoreCoin(5000);
    OpenFreeMode();
    OpenTab(2);
    ElementListSong& clockwork = Row(2, "clockwork");
    clockwork.OnClickBuy();
    EXPECT_EQ(VariableSystem::StoreCoin(), 4400);
    EXPECT_EQ(VariableSystem::TotalCoinSpent(), 600);
    EXPECT_TRUE(Data::FreeMode::CheckSongUnlock("clockwork"));
    EXPECT_TRUE(VariableSystem::GetListNameWeekSort().empty()) << "week 4 still has a locked song";
    // During the unlock every tab and the back button wait.
    ElementTabFreeMode* tab = manager->popupListSongFreeMode->TabAt(0);
    EXPECT_FALSE(tab->button->Interactable());
    EXPECT_FALSE(manager->popupListSongFreeMode->btnBackHome->Interactable());
    // Lets the unlock effect run out, after which the controls must work again.
    Seconds(3);
    EXPECT_TRUE(tab->button->Interactable());
    EXPECT_TRUE(clockwork.btnPlay->GetGameObject().ActiveInHierarchy()) << "the row now shows the play controls";

    Row(2, "thunderhead").OnClickBuy();
    Seconds(3);
    EXPECT_EQ(VariableSystem::StoreCoin(), 3500);
    EXPECT_TRUE(VariableSystem::GetUnlockAllSongStoryMode("thunderhead"));
    // The record holds the name of the song that completed the week, and the list of ids gives
    // that week's index, 3.
    EXPECT_EQ(VariableSystem::GetListNameWeekSort(), (std::vector<std::string>{"thunderhead"}));
    EXPECT_EQ(VariableSystem::GetListIDWeekSort(), (std::vector<int>{3}));
    // A song of no week changes no week's record.
    OpenTab(3);
    Row(3, "static").OnClickBuy();
    Seconds(3);
    // The size is still 1, so buying a song outside the weeks neither adds an entry nor repeats
    // the old one.
    EXPECT_EQ(VariableSystem::GetListNameWeekSort().size(), 1u);

    // The story screen opens on the new week, badged; the hub's story button is badged too.
    manager->ShowPanelHomeUI();
    // Child 1 of a hub button is its badge.
    EXPECT_TRUE(manager->panelHomeUI->btnStoryMode->GetGameObject().Child(1)->ActiveSelf());
    OpenStoryMode();
    PopupListSongStoryMode& story = *manager->popupListSongStoryMode;
    // The newly completed week has moved to the front, ahead of week 0, and page 0 is the one
    // shown.
    EXPECT_EQ(story.listElementSong.front()->idWeek, 3);
    EXPECT_EQ(story.countClick, 0);
    EXPECT_TRUE(story.listElementSong.front()->imgNoti->GetGameObject().ActiveSelf());
}

TEST_F(HomeScene, APriceOutOfReachOpensTheCoinPopUpAndSpendsNothing) {
    Start();
    // One coin less than the price of 600, so a check that is off by one would let the purchase
    // through.
    VariableSystem::StoreCoin(599);
    OpenFreeMode();
    Row(2, "clockwork").OnClickBuy();
    Seconds(1);
    EXPECT_EQ(VariableSystem::StoreCoin(), 599);
    EXPECT_FALSE(Data::FreeMode::CheckSongUnlock("clockwork"));
    // Type 0 is the request for coins.
    EXPECT_EQ(notEnough, (std::vector<int>{0}));
    // A song without a price cannot be bought at all.
    Row(1, "lanterns").OnClickBuy();
    // The count stays at one: a song without a price does not even ask for coins.
    EXPECT_EQ(notEnough.size(), 1u);
    EXPECT_EQ(VariableSystem::StoreCoin(), 599);
}

TEST_F(HomeScene, ADoubleTapOnPlayTakesOneHeartAndCountsOneLevel) {
    Start();
    VariableSystem::StoreHeart(3);
    VariableSystem::LevelCurrent(10);
    OpenFreeMode();
    OpenTab(1);
    Button* play = Row(1, "marigold").btnPlay;
    play->Click();
    // No frame runs between the two clicks, so the second has to be turned away by state that the
    // first click set, not by the change of scene.
    play->Click();
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);
    EXPECT_EQ(VariableSystem::LevelCurrent(), 11);
    EXPECT_EQ(VariableSystem::NameSong(), "marigold");
    EXPECT_EQ(VariableSystem::IdTabSelected(), 1);
}

TEST_F(HomeScene, NoHeartsOpenTheHeartPopUpInsteadOfTheBattle) {
    Start();
    VariableSystem::StoreHeart(0);
    OpenFreeMode();
    OpenTab(1);
    Row(1, "marigold").btnPlay->Click();
    EXPECT_TRUE(Shown("popupGetHeart"));
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    // The level was never set, so 0 shows that the failed attempt was not counted.
    EXPECT_EQ(VariableSystem::LevelCurrent(), 0);
    // The video gives the heart (with ads switched off it is granted at once) and closes it.
    VariableSystem::IsRemoveAdsHack(true);
    ButtonAt(*Find("popupGetHeart"), "imgFrame/btnWatch")->Click();
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    EXPECT_FALSE(Shown("popupGetHeart"));
}

TEST_F(HomeScene, AStoryTrialTakesNoHeartAndCountsNoLevelAndALockedWeekNeverPlaysWithoutIt) {
    Start();
    VariableSystem::StoreHeart(2);
    VariableSystem::LevelCurrent(5);
    OpenStoryMode();
    ElementListSongStoryMode& locked = Week(3);
    // Everything below depends on the week being locked, so the test stops here if it is open.
    ASSERT_FALSE(locked.isUnLock);
    EXPECT_FALSE(locked.OnClickPlay()) << "the hidden play button of a locked week does nothing";
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);
    VariableSystem::IsRemoveAdsHack(true);  // the video is granted at once
    locked.OnClickTry();
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);
    EXPECT_EQ(VariableSystem::LevelCurrent(), 5);
    // The trial still has to record its week and song, although it leaves hearts and levels alone.
    EXPECT_EQ(VariableSystem::CurrentWeek(), 3);
    EXPECT_EQ(VariableSystem::NameSong(), "midnight");
}

TEST_F(HomeScene, StartingAWeekClearsItsRunScoresAndTakesOneHeart) {
    Start();
    // Leftover scores of an earlier run of week 0. They must be removed, not merely set to zero,
    // which is why the checks below read them with a default of -1.
    CustomPlayerPrefs::SetInt("sunrise_StoryMode_Score_TMP", 700);
    CustomPlayerPrefs::SetInt("marigold_StoryMode_Score_TMP", 300);
    CustomPlayerPrefs::SetInt("firefly_StoryMode_Score_TMP", 90);  // another week's
    OpenStoryMode();
    // One step up from the starting Easy gives Normal, and the press on play stores that choice.
    Week(0).btnNextDifficul->Click();  // Normal for the whole week
    Week(0).PressPlay();
    Week(0).PressPlay();  // a second tap starts nothing more
    EXPECT_EQ(CustomPlayerPrefs::GetInt("sunrise_StoryMode_Score_TMP", -1), -1);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("marigold_StoryMode_Score_TMP", -1), -1);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("firefly_StoryMode_Score_TMP", -1), 90);
    // The store is new and no heart count was set, so the count starts at the maximum. Two presses
    // must take only one.
    EXPECT_EQ(VariableSystem::StoreHeart(), VariableSystem::MaxHeart() - 1);
    EXPECT_EQ(VariableSystem::TypePlay(), Data::TypePlay::Normal);
}

TEST_F(HomeScene, TheStoryArrowsNeverPointPastTheEnds) {
    Start();
    OpenStoryMode();
    PopupListSongStoryMode& story = *manager->popupListSongStoryMode;
    const int last = static_cast<int>(story.listElementSong.size()) - 1;
    // With a single page both arrows would be off and the steps below would have no meaning.
    ASSERT_GT(last, 0);
    EXPECT_FALSE(story.btnBack->Interactable());
    EXPECT_TRUE(story.btnNext->Interactable());
    // Three presses more than there are steps. The page has to stop at the last one instead of
    // counting on.
    for (int i = 0; i < last + 3; ++i) story.OnClickTransformListSong(1);
    EXPECT_EQ(story.countClick, last);
    EXPECT_FALSE(story.btnNext->Interactable());
    EXPECT_TRUE(story.btnBack->Interactable());
    story.OnClickTransformListSong(-1);
    EXPECT_TRUE(story.btnNext->Interactable()) << "one step back from the end opens next again";
    EXPECT_TRUE(story.btnBack->Interactable());
    Seconds(1);
    // A page is 720 wide and the list moves left, so with a last index of 4 the page before it
    // rests at -2160. The second that has just passed lets the slide finish.
    EXPECT_FLOAT_EQ(story.parentList->transform.Rect()->AnchoredPosition().x, -720.0f * static_cast<float>(last - 1));
}

TEST_F(HomeScene, TheHotTabListsItsFeaturedSongFirstEveryTimeTheScreenOpens) {
    Start();
    // The other songs of the tab are put in a drawn order, so one visit could show the featured
    // song first by luck. Several visits make that unlikely.
    for (int visit = 0; visit < 4; ++visit) {
        OpenFreeMode();
        PopupListSong* hot = manager->popupListSongFreeMode->TabAt(0)->popupListSong;
        ASSERT_NE(hot, nullptr);
        EXPECT_EQ(hot->listElementSong.front()->nameSong, PopupListSong::FEATURED_HOT_SONG);
        // The object has to carry the song's name as well, since rows are looked up by it.
        EXPECT_EQ(hot->listElementSong.front()->GetGameObject().Name(), "midnight");
        manager->popupListSongFreeMode->OnClickBackHome();
    }
}

TEST_F(HomeScene, BadgesFollowTheSavedState) {
    // In the leap year 2024, 1 May is 31 + 29 + 31 + 30 + 1 = 122. A gift day of 122 is therefore
    // open today and 123 only tomorrow.
    Start(At(2024, 5, 1));  // day 122
    const struct {
        const char* button;
        std::function<void(bool)> make;
    } badges[] = {
        {"btnDailyGift", [](bool on) { VariableSystem::DateGift(on ? 122 : 123); }},
        {"btnLuckyWheel", [](bool on) { VariableSystem::AmountFreeSpinLuckyWheel(on ? 1 : 0); }},
        {"btnDailyQuest",
         [](bool on) {
             // The quests are finished in both cases, so the badge can differ only through the
             // claim.
             for (int id = 0; id < Data::DataQuest::Count(); ++id) Data::DataQuest::SetFinishQuest(id, true);
             VariableSystem::IsClaimGiftQuest(!on);
         }},
        {"btnShopSkin", [](bool on) { VariableSystem::StoreCoin(on ? 9000000 : 0); }},
    };
    PanelHomeUI& hub = *manager->panelHomeUI;
    for (const auto& badge : badges) {
        GameObject* button = Find(std::string("panelHomeUI/") + badge.button);
        ASSERT_NE(button, nullptr) << badge.button;
        // On comes before off, so the badge must be seen to appear and then to go away again.
        for (bool on : {true, false}) {
            badge.make(on);
            // Reads the saved values again at once, so no frame is needed before the badge is
            // checked.
            hub.ConfigUIGame();
            EXPECT_EQ(button->Child(1)->ActiveSelf(), on) << badge.button;
        }
    }
}

TEST_F(HomeScene, ABadgedButtonBouncesWhileTheHubIsShownAndSettlesWhenItIsHidden) {
    // Set before Start, so the hub finds the free spin waiting when it is first shown.
    VariableSystem::AmountFreeSpinLuckyWheel(1);
    Start();
    Transform& wheel = manager->panelHomeUI->btnLuckyWheel->GetGameObject().transform;
    // Just past the two-second wait, while the button is still growing. A much longer or shorter
    // time would miss this part of the bounce.
    Seconds(2.15);
    EXPECT_GT(wheel.LocalScale().x, 1.05f) << "grows after its two-second wait";
    Seconds(2.3);
    EXPECT_GT(wheel.LocalScale().x, 1.0f) << "and again";
    manager->ShowPanelLuckyWheel();  // not in this build: the hub stays
    OpenFreeMode();                  // hides the hub
    Seconds(3);
    // Hiding the hub must put the scale back to exactly 1, not leave it wherever the bounce was
    // cut off.
    EXPECT_FLOAT_EQ(wheel.LocalScale().x, 1.0f);
}

TEST_F(HomeScene, TheNoNetworkPopUpCanBeClosedForTheRestOfAnOfflineSpell) {
    online = false;
    Start();
    Frames(1);
    EXPECT_TRUE(Shown("popupNoNetwork"));
    ButtonAt(*Find("popupNoNetwork"), "imgFrame/btnClose")->Click();
    EXPECT_FALSE(Shown("popupNoNetwork"));
    // Closing also clears the saved flag, so it cannot be the flag that keeps the pop-up away
    // during the next five seconds; the spell itself has to be remembered.
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    Seconds(5);
    EXPECT_FALSE(Shown("popupNoNetwork")) << "closed stays closed while offline";
    online = true;
    // The watch has to look at least once in this time, as only a look that finds the network ends
    // the spell.
    Seconds(1.5);
    online = false;
    Seconds(1.5);
    EXPECT_TRUE(Shown("popupNoNetwork")) << "a new offline spell";
}

TEST_F(HomeScene, TheDeveloperGestureIsThreeHeartTapsThenTwoCoinTapsInTime) {
    online = true;
    Start();
    struct Tap {
        char what;  // 'h' heart, 'c' coin, 'w' a four-second wait
    };
    // A coin tap before the hearts does no harm, as "chhhcc" opens the panel. A heart between the
    // two coins breaks the run: in "hhhchcc" the two coins at the end no longer count. The wait in
    // "hhhwcc" outlasts the time allowed.
    const struct {
        const char* taps;
        bool opens;
    } cases[] = {
        {"hhhcc", true}, {"chhhcc", true}, {"hhcc", false}, {"hhhwcc", false}, {"hhhc", false}, {"hhhchcc", false},
    };
    for (const auto& c : cases) {
        // Closes the panel and drops the taps counted so far, so no row can profit from the one
        // before it.
        developerPanel->SetActive(false);
        manager->ResetClick();
        for (const char* t = c.taps; *t; ++t) {
            if (*t == 'h') manager->OnClickHeartHack();
            if (*t == 'c') manager->OnClickCoinHack();
            if (*t == 'w') Seconds(4);
        }
        EXPECT_EQ(developerPanel->ActiveSelf(), c.opens) << c.taps;
    }
}

TEST_F(HomeScene, TheLoadingScreenResetsTheLaunchCountsTheDayAndHandsOverToTheHub) {
    // The values below stand for what an earlier session left in the store, and have to be written
    // before Start loads the screen that resets them.
    VariableSystem::NoDie(true);
    VariableSystem::AutoPlay(true);
    VariableSystem::IdTabSelected(3);
    VariableSystem::CheckNetWork(true);
    // The new day's number, 1, is lower than the stored 366. It must still count as another day
    // played, so the total goes from 4 to 5.
    VariableSystem::DayOfYear(366);  // last played on the last day of a leap year
    VariableSystem::TotalDaysPlaying(4);
    online = true;
    // A static flag that outlives a scene, so it is set here rather than relied on. It must be
    // false once the hub has taken over.
    UI::HomeUI::PanelLoadingStartGame::isShowADS = true;
    Start(At(2025, 1, 1), true);
    EXPECT_FALSE(VariableSystem::NoDie());
    EXPECT_FALSE(VariableSystem::AutoPlay());
    EXPECT_EQ(VariableSystem::IdTabSelected(), 0);
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    EXPECT_EQ(VariableSystem::TotalDaysPlaying(), 5);
    EXPECT_EQ(VariableSystem::DayOfYear(), 1);
    EXPECT_EQ(engine_->Scenes().ActiveScene()->Name(), "SceneBegin");
    // Together with the two frames run by Start this stays just under ten seconds, and the further
    // second below passes that mark.
    Seconds(9.5);
    EXPECT_EQ(engine_->Scenes().ActiveScene()->Name(), "SceneBegin") << "the bar's ten seconds first";
    // The hub's objects can already be found while the loading scene is still the active one, so
    // being built and being active are separate steps.
    EXPECT_NE(engine_->Scenes().Find("SceneHome/canvas/panelHomeUI"), nullptr) << "built in the background";
    Seconds(1);
    ASSERT_EQ(engine_->Scenes().ActiveScene()->Name(), "SceneHome");
    EXPECT_FALSE(UI::HomeUI::PanelLoadingStartGame::isShowADS) << "the app-open request was made";
    Frames(2);
    EXPECT_TRUE(Shown("panelHomeUI"));
    EXPECT_TRUE(Shown("panelCoinHeart"));
}

}  // namespace
