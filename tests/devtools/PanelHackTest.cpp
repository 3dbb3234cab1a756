// The developer panel's buttons: what each writes to the saved state, additions stopping at
// the integer range, and the switches' grey-while-on tint.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "data/DataQuest.h"
#include "data/NameScene.h"
#include "devtools/PanelHack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/home/UIHomeManager.h"

using namespace Beatclash;
using namespace Beatclash::Platform;

namespace {

// Runs the panel in a real scene on an engine, with the saved state in an in-memory store. The
// tests call the click handlers directly, then read the result through VariableSystem, DataQuest
// or the button's image. Members are destroyed in reverse order, so the engine and the scene
// holding the panel go before the store.
class PanelHackTest : public ::testing::Test {
 protected:
    // The store is attached before the scene loads, so whatever the scene's objects read while
    // starting comes from memory and not from a real save.
    PanelHackTest() : store_(Store::OpenInMemory()) {
        CustomPlayerPrefs::AttachStore(*store_);
        engine_.Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", [this](Scene& scene) {
            auto& manager = scene.CreateObject("uiHomeManager").AddComponent<UI::HomeUI::UIHomeManager>();
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<RectTransform>().Stretch();
            panel = &DevTools::BuildPanelHack(canvas, manager);
        });
        engine_.Scenes().LoadScene(Data::NameScene::SceneHome);
        // Lets the requested load take place and the builder above set `panel`, which the tests
        // then use without a null check.
        engine_.RunFrame();
    }
    // The destructor's body runs before the members are destroyed, so the preferences let go of
    // the store while it still exists.
    ~PanelHackTest() override { CustomPlayerPrefs::DetachStore(); }
    // One channel is enough to tell the grey, 138/255 or about 0.54, from untinted white at 1.
    static float TintOf(const Button* button) { return button->GetGameObject().GetComponent<Image>()->GetColor().r; }

    std::unique_ptr<Store> store_;
    Engine engine_;
    DevTools::PanelHack* panel = nullptr;
};

TEST_F(PanelHackTest, CoinAndHeartButtonsAddAndStopAtTheIntegerRange) {
    VariableSystem::StoreCoin(5);
    panel->OnClickHackCoin();
    panel->OnClickHackCoin();
    // Each press adds 20000: 5 + 2 * 20000 = 40005.
    EXPECT_EQ(VariableSystem::StoreCoin(), 40005);
    VariableSystem::StoreCoin(INT_MAX - 100);
    // Only 100 below the maximum, so a plain addition of 20000 would overflow a signed int; the
    // sum has to be capped before it is stored.
    panel->OnClickHackCoin();
    EXPECT_EQ(VariableSystem::StoreCoin(), INT_MAX);
    VariableSystem::StoreHeart(INT_MAX - 1);
    panel->OnClickHackHeart();
    EXPECT_EQ(VariableSystem::StoreHeart(), INT_MAX);
}

TEST_F(PanelHackTest, NextDayAndResetMakeTheDailyRewardsDueAgain) {
    // The gift date starts at the lowest int, where stepping back one more day would overflow.
    VariableSystem::DateGift(INT_MIN);
    VariableSystem::DayOfYearQuest(40);
    VariableSystem::AmountFreeSpinLuckyWheel(0);
    panel->OnClickNextDay();
    EXPECT_EQ(VariableSystem::DateGift(), INT_MIN) << "stops at the bottom of the range";
    EXPECT_EQ(VariableSystem::DayOfYearQuest(), 39);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 1);

    // Quests, coins and both flags are given values first, so the checks after the reset can tell
    // a cleared value from one never set.
    panel->OnClickFullQuest(true);
    for (int id = 0; id < Data::DataQuest::Count(); ++id) EXPECT_TRUE(Data::DataQuest::GetFinishQuest(id)) << id;
    VariableSystem::StoreCoin(70);
    VariableSystem::NoDie(true);
    VariableSystem::OnNoteEnemy(true);
    panel->ResetHack();
    for (int id = 0; id < Data::DataQuest::Count(); ++id) EXPECT_FALSE(Data::DataQuest::GetFinishQuest(id)) << id;
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_FALSE(VariableSystem::NoDie());
    EXPECT_FALSE(VariableSystem::OnNoteEnemy());
    // The reset steps the quest day back as well: 40 became 39 with the next-day button and is now
    // 38.
    EXPECT_EQ(VariableSystem::DayOfYearQuest(), 38);
}

TEST_F(PanelHackTest, EachSwitchInvertsItsFlagAndIsGreyWhileOn) {
    // Plain functions rather than pointers to member functions: GCC 12's vptr check of a
    // call through a member-function pointer of this class (two polymorphic bases) reads the
    // object from the wrong place and crashes the sanitizer build.
    using Panel = DevTools::PanelHack;
    // Each row pairs a press with the button it tints and the flag it flips. OnClickWiteData
    // shares both with OnClickIsNoDie, so NoDie appears in two rows.
    const struct {
        void (*press)(Panel&);
        Button* Panel::*button;
        bool (*flag)();
    } switches[] = {
        {[](Panel& p) { p.OnClickIsShowBtnWin(); }, &Panel::btnShow, [] { return VariableSystem::IsShowBtnWin(); }},
        {[](Panel& p) { p.OnClickIsAutoPlay(); }, &Panel::btnAutoPlay, [] { return VariableSystem::AutoPlay(); }},
        {[](Panel& p) { p.OnClickIsNoDie(); }, &Panel::btnNoDie, [] { return VariableSystem::NoDie(); }},
        {[](Panel& p) { p.OnClickWiteData(); }, &Panel::btnNoDie, [] { return VariableSystem::NoDie(); }},
        {[](Panel& p) { p.OnClickRemoveADS(); }, &Panel::btnRemoveADS,
         [] { return VariableSystem::IsRemoveAdsHack(); }},
        {[](Panel& p) { p.OnClickVideo(); }, &Panel::btnVideoADS, [] { return VariableSystem::IsVideo(); }},
        {[](Panel& p) { p.OnClickIsMediationADS(); }, &Panel::btnDimentionADS,
         [] { return VariableSystem::IsMediationADS(); }},
    };
    int index = 0;
    for (const auto& s : switches) {
        // Compared with the value found, so no default is assumed. The second press puts the flag
        // back, and the later row that shares NoDie starts from the same state.
        const bool before = s.flag();
        s.press(*panel);
        EXPECT_NE(s.flag(), before) << index;
        EXPECT_FLOAT_EQ(TintOf(panel->*s.button), s.flag() ? 138.0f / 255.0f : 1.0f) << index;
        s.press(*panel);
        EXPECT_EQ(s.flag(), before) << index;
        ++index;
    }
    EXPECT_FLOAT_EQ(TintOf(panel->btnWriteData), 1.0f) << "the write-data control itself is never tinted";
}

}  // namespace
