// The daily quest reward's claim paths, and the rate panel's stars.
#include "PanelsTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/home/ElementQuest.h"
#include "ui/home/ElementRate.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelRate.h"
#include "ui/home/PopupOfferClaimX2.h"

using namespace PanelsTest;
using Beatclash::Data::DataQuest;

namespace {

class Quests : public HomePanelsTest {
 protected:
    PanelQuest& Panel() { return *panels.panelQuest; }
    PopupOfferClaimX2& Offer() { return *Panel().popupOfferClaimX2; }
    // The claim button opens the offer only when every quest is done, so a test calls this before
    // OpenOffer.
    void FinishAll() {
        for (int id = 0; id < DataQuest::Count(); ++id) DataQuest::SetFinishQuest(id, true);
    }
    // Needs all quests finished and the gift not yet claimed; otherwise the click leaves the offer
    // closed. It goes through the panel's real button, not the handler.
    void OpenOffer() {
        Panel().Show();
        Frames(1);
        Panel().btnClaim->Click();
    }
};

}  // namespace

TEST_F(Quests, TheLinesShowTheirQuestsAndChecks) {
    Start();
    DataQuest::SetFinishQuest(0, true);
    Panel().Show();
    Frames(1);
    // Stops the test on a mismatch, because the lines below index the list directly.
    ASSERT_EQ(static_cast<int>(Panel().listElementQuest.size()), DataQuest::Count());
    ASSERT_NE(Find("panelQuest/listElementQuest/quest5"), nullptr);
    EXPECT_TRUE(Panel().listElementQuest[0]->imgCheck->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Panel().listElementQuest[1]->imgCheck->GetGameObject().ActiveSelf());
    Localization& words = Localization::Instance();
    // The amount is read from the quest data, so retuning the quest does not break the test. With
    // an amount of 3, {0} is replaced by 3 on both sides.
    EXPECT_EQ(
        Panel().listElementQuest[1]->txtQuest->GetText(),
        words.TranslateUpper("Spin the lucky wheel {0} times", {std::to_string(DataQuest::GetAmountFinishQuest(1))}));
    EXPECT_EQ(Panel().listElementQuest[5]->txtQuest->GetText(), words.TranslateUpper("Fight a boss in story mode"));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_NE(Panel().listElementQuest[5]->txtQuest->GetText(), "");
    EXPECT_TRUE(ElementQuest::QuestText(9, 1).empty()) << "an id without a meaning has no text";

    // Not every quest done: the claim does nothing.
    Panel().btnClaim->Click();
    EXPECT_FALSE(Offer().GetGameObject().ActiveSelf());
}

TEST_F(Quests, EachClaimPathPaysOnceAndOnlyOnce) {
    struct Case {
        const char* path;
        FakeAds::Answer answer;
        int paid;
    };
    // The plain reward is 500 and a watched double pays 1000. Closing the offer pays the same as
    // claiming it, so a player who leaves does not lose the reward. A refused double pays nothing
    // by itself, and the claim after it still pays 500.
    const Case cases[] = {{"claim", FakeAds::Answer::Watched, 500},
                          {"double", FakeAds::Answer::Watched, 1000},
                          {"close", FakeAds::Answer::Watched, 500},
                          {"double refused, then claim", FakeAds::Answer::Refused, 500}};
    Start();
    for (const Case& c : cases) {
        FinishAll();
        // All cases share one scene and one store, so each round takes back the claim made by the
        // last. The balance starts at 0 so that it equals the amount paid.
        VariableSystem::IsClaimGiftQuest(false);
        VariableSystem::StoreCoin(0);
        ads.answer = c.answer;
        OpenOffer();
        ASSERT_TRUE(Offer().GetGameObject().ActiveSelf()) << c.path;
        const std::string path = c.path;
        if (path == "claim") Offer().btnClaim->Click();
        if (path == "close") Offer().btnExit->Click();
        // Both double rows press the same button; the answer set above decides whether it pays at
        // once or leaves the offer open.
        if (path.starts_with("double")) Offer().btnClaimX2->Click();
        if (path == "double refused, then claim") {
            EXPECT_TRUE(Offer().GetGameObject().ActiveSelf()) << "a refused double keeps the offer open";
            Offer().btnClaim->Click();
        }
        // Every further press, and a second double, is inert.
        Offer().OnClickClaimX2();
        // The handlers are called directly, so a disabled or hidden button cannot be what stops a
        // second payment. Claim is called as well, past the click handlers, and has to refuse a
        // reward already taken.
        Offer().OnClickClaim();
        Offer().OnClickExit();
        Offer().Claim(true, 2);
        EXPECT_EQ(VariableSystem::StoreCoin(), c.paid) << c.path;
        EXPECT_TRUE(VariableSystem::IsClaimGiftQuest()) << c.path;
        // A paid offer closes after a delay, not on the click. The extra 0.1 s gives a margin of
        // about six frames.
        Seconds(PopupOfferClaimX2::CLOSE_DELAY + 0.1);
        EXPECT_FALSE(Offer().GetGameObject().ActiveSelf()) << c.path;
        EXPECT_FALSE(Panel().btnClaim->GetGameObject().ActiveSelf()) << c.path;

        // Reopened the same day: the checks stay, the claim is gone and refused.
        Panel().Show();
        EXPECT_FALSE(Panel().btnClaim->GetGameObject().ActiveSelf());
        // Called past the hidden button: the handler itself must refuse once the gift is claimed.
        Panel().OnClickClaim();
        EXPECT_FALSE(Offer().GetGameObject().ActiveSelf());
        EXPECT_EQ(VariableSystem::StoreCoin(), c.paid) << c.path;
        Panel().Hide();
    }
}

TEST_F(Quests, AnOfferLeftOpenPaysNothingOnceTheRewardIsTaken) {
    Start();
    FinishAll();
    OpenOffer();
    VariableSystem::IsClaimGiftQuest(true);  // taken meanwhile (another path, another screen)
    VariableSystem::StoreCoin(0);
    Offer().btnClaim->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    // No frame runs between the click and this check, so an offer whose reward is gone closes at
    // once, without the delay of a paid one.
    EXPECT_FALSE(Offer().GetGameObject().ActiveSelf());
}

TEST_F(HomePanelsTest, TheFirstStarChosenWinsAndTheTopStarAsksForTheStore) {
    Start();
    PanelRate& rate = *panels.panelRate;
    int storeAsked = 0;
    rate.rateInApp = [&] { ++storeAsked; };
    struct Case {
        int first, second;
        int lit;
        int asked;
    };
    // Stars are indexed from 0. Choosing 2 lights three stars, and the later 4, which would light
    // five and ask for the store, is ignored. Choosing 4 lights five and asks once, and the later
    // 0 does not lower it.
    const Case cases[] = {{2, 4, 3, 0}, {4, 0, 5, 1}};
    for (auto [first, second, lit, asked] : cases) {
        VariableSystem::IsRate(false);
        storeAsked = 0;
        homeUIShown = 0;
        rate.Show();
        Frames(1);
        rate.listElementRate[static_cast<std::size_t>(first)]->GetGameObject().GetComponent<Button>()->Click();
        // The second choice skips the button, so the panel itself has to remember that a star was
        // already taken.
        rate.CheckAmountStarRate(second);
        int shown = 0;
        for (auto* star : rate.listElementRate) shown += star->IsLit() ? 1 : 0;
        EXPECT_EQ(shown, lit) << first;
        EXPECT_EQ(storeAsked, asked) << first;
        EXPECT_TRUE(VariableSystem::IsRate()) << "any star stops the asking";
        // With the back button gone, the delayed close is the way out, and homeUIShown below
        // checks that it returns to the hub just once.
        EXPECT_FALSE(rate.btnBackHome->GetGameObject().ActiveSelf());
        Seconds(PanelRate::CLOSE_DELAY + 0.1);
        EXPECT_FALSE(rate.GetGameObject().ActiveSelf());
        EXPECT_EQ(homeUIShown, 1) << "back to the hub once";
    }
    // Without a store page the top star opens nothing and still closes.
    rate.rateInApp = nullptr;
    // IsRate is still true from the last round, so this also tries the panel with a rating already
    // given. An empty hook must be skipped, because calling an empty std::function throws.
    rate.Show();
    rate.CheckAmountStarRate(4);
    Seconds(PanelRate::CLOSE_DELAY + 0.1);
    EXPECT_FALSE(rate.GetGameObject().ActiveSelf());
}

TEST_F(HomePanelsTest, TheRatePanelBuildsUnderAnyParent) {
    Start();
    GameObject& other = *Find("panelCoinHeart");
    PanelRate& rate = BuildPanelRate(other);
    // The fixture already holds another rate panel, so addresses are compared to prove that this
    // one was made under the given parent.
    EXPECT_EQ(&rate.GetGameObject(), other.Find("panelRate"));
    EXPECT_EQ(rate.listElementRate.size(), 5u);
    EXPECT_FALSE(rate.GetGameObject().ActiveSelf());
}
