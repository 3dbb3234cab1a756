// The lucky wheel: its draw, its turn, its guard, its payments and its countdown.
#include "PanelsTestSupport.h"

#include "base/Random.h"
#include "economy/RandomByWeight.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "ui/home/ElementLuckyWheel.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PopupGiftLuckyWheel.h"

#include <cmath>
#include <numeric>

using namespace PanelsTest;
using Beatclash::Data::DataLuckyWheel;
using Beatclash::Data::DataQuest;
using Beatclash::Data::TypeGiftLuckyWheel;

namespace {

// Every accessor goes through panels anew, so after a second Start() in one test it reaches the
// newly built wheel and not the former one.
class LuckyWheel : public HomePanelsTest {
 protected:
    PanelLuckyWheel& Wheel() { return *panels.panelLuckyWheel; }
    PopupGiftLuckyWheel& Popup() { return *Wheel().popupGiftLuckyWheel; }
    // Every segment's weight 0 but one, so the draw is known.
    void OnlySegment(int index) {
        // The weights are changed on the panel's own segments, so this has to come after Start()
        // and again after each rebuild. With one weight of 1 among zeros the draw can only give
        // that index, counted from 0.
        for (auto* segment : Wheel().listElementLucky) segment->rateGift = 0.0f;
        Wheel().listElementLucky[static_cast<std::size_t>(index)]->rateGift = 1.0f;
    }
    void OpenAndSpin() {
        Wheel().Show();
        // The panel gets one frame after being shown before its button is pressed.
        Frames(1);
        Wheel().btnSpin->Click();
    }
    // Through the turn and the pause before the pop-up.
    void FinishTurn() { Seconds(Wheel().timeRotate + PanelLuckyWheel::POPUP_DELAY + 0.1); }
};

}  // namespace

TEST_F(LuckyWheel, TheWeightedDrawFollowsTheWheelsWeights) {
    const auto& segments = DataLuckyWheel::Asset().listElementLucky;
    std::vector<float> weights;
    for (const auto& segment : segments) weights.push_back(segment.rateGift);
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    // A fixed seed makes the counts the same on each run, so the statistical bound cannot fail now
    // and then.
    Random random(20261224);
    std::vector<int> counts(weights.size(), 0);
    constexpr int DRAWS = 10000;
    for (int i = 0; i < DRAWS; ++i) ++counts[static_cast<std::size_t>(RandomByWeight::Choose(weights, random))];
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double expected = DRAWS * weights[i] / total;
        // Four standard deviations of a binomial count.
        const double tolerance = 4.0 * std::sqrt(expected * (1.0 - weights[i] / total)) + 1.0;
        EXPECT_NEAR(counts[i], expected, tolerance) << "segment " << i << " weight " << weights[i];
    }
}

TEST_F(LuckyWheel, TheCountdownShowsHoursOnlyWhenThereAreAny) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 s is 1 hour, 2 minutes and 5 seconds: the seconds are padded to two digits, the minutes
    // are not, even after an hour. A time already past, such as -4, reads as zero.
    const Case cases[] = {{3725, "1 : 2 : 05"}, {125, "2 : 05"}, {59, "0 : 59"},        {0, "0 : 00"},
                          {7200, "2 : 0 : 00"}, {-4, "0 : 00"},  {36000, "10 : 0 : 00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(PanelLuckyWheel::CountdownText(seconds), text) << seconds;
}

TEST_F(LuckyWheel, AFreeSpinStopsOnTheDrawnSegmentAndItsGiftIsPaidOnCollect) {
    Start();
    ASSERT_EQ(Wheel().listElementLucky.size(), 8u);
    for (int i = 0; i < 8; ++i) ASSERT_NE(Find("panelLuckyWheel/objWheel/segment" + std::to_string(i)), nullptr) << i;
    OnlySegment(5);
    Wheel().listElementLucky[5]->typeGift = TypeGiftLuckyWheel::Coin;
    Wheel().listElementLucky[5]->valueGift = 300;
    VariableSystem::StoreCoin(40);
    OpenAndSpin();
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0);
    EXPECT_TRUE(Wheel().IsSpinning());
    EXPECT_FALSE(Wheel().btnExit->Interactable()) << "no leaving while the wheel turns";

    Seconds(Wheel().timeRotate / 2);
    // Taken in mid-turn to be compared with the resting angle, which shows that the wheel was
    // still moving at this point.
    const float halfway = Wheel().WheelAngle();
    FinishTurn();
    // Eight segments take 45 degrees each, so index 5 rests at 5 * 45 = 225.
    EXPECT_NEAR(Wheel().WheelAngle(), 225.0f, 0.01f) << "segment 5 brought under the pointer";
    EXPECT_NE(halfway, Wheel().WheelAngle());
    ASSERT_TRUE(Popup().GetGameObject().ActiveSelf());
    EXPECT_EQ(Popup().txtGift->GetText(), "+300");
    EXPECT_FALSE(Wheel().btnExit->Interactable()) << "still off until the gift is settled";

    Popup().btnClaim->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), 340) << "coins credited on collect";
    // The 40 coins set at the start are a balance, not earnings, so only the gift counts here.
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), 300);
    EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
    // Calls the handler directly, because the closed pop-up's button might not pass a click on.
    Popup().OnClickClam();  // a late second press pays nothing
    EXPECT_EQ(VariableSystem::StoreCoin(), 340);
    // The wheel counts as spinning until this delay after the collecting has run out, and the exit
    // comes back with it.
    Seconds(PanelLuckyWheel::IDLE_DELAY + 0.1);
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_TRUE(Wheel().btnExit->Interactable());
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << "collecting leaves the count alone";
}

TEST_F(LuckyWheel, ASecondPressAndAReopeningMidSpinStartNoSecondSpin) {
    Start();
    OnlySegment(2);
    VariableSystem::AmountFreeSpinLuckyWheel(1);
    OpenAndSpin();
    Seconds(1.0);
    // The handler is called directly as well as through the button, so the guard has to hold in
    // the handler itself and not just in the button's disabled state. Showing the panel again in
    // between must not reset that guard.
    Wheel().OnClickSpin();
    Wheel().Show();  // reopened by any path while turning
    Wheel().btnSpin->Click();
    Wheel().OnClickSpin();
    // The quest's amount goes up with each accepted press, which makes it the counter for spins
    // started.
    EXPECT_EQ(DataQuest::GetAmountQuest(1), 1) << "only the first press counted";
    EXPECT_TRUE(Wheel().IsSpinning());
    EXPECT_FALSE(Wheel().btnExit->Interactable());
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0);
    EXPECT_TRUE(VariableSystem::IsClickRotate());
}

TEST_F(LuckyWheel, OnlyFreeSpinsUseUpTheCountAndVideosDecideTheRest) {
    Start();
    OnlySegment(0);
    VariableSystem::AmountFreeSpinLuckyWheel(0);
    Wheel().Show();
    Frames(1);
    // The mark is the first child of the spin button, so the order of the button's children
    // matters to this line.
    EXPECT_TRUE(Wheel().btnSpin->GetGameObject().Children().front()->ActiveSelf()) << "the video mark shows";

    struct Case {
        FakeAds::Answer answer;
        bool spins;
    };
    // The refusal has to come first: it leaves the wheel idle, so the same button can be pressed
    // again. The watched video starts a turn, after which the button is off.
    const Case cases[] = {{FakeAds::Answer::Refused, false}, {FakeAds::Answer::Watched, true}};
    for (auto [answer, spins] : cases) {
        ads.answer = answer;
        Wheel().btnSpin->Click();
        EXPECT_EQ(Wheel().IsSpinning(), spins);
        EXPECT_EQ(Wheel().btnSpin->Interactable(), !spins) << "a refused video releases the button";
        EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << "never below 0";
    }
    // Both presses asked for a video, the refused one included, and under the same placement name.
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"Lucky_Wheel_Spin", "Lucky_Wheel_Spin"}));
    FinishTurn();
    Popup().btnClaim->Click();
    Seconds(1.2);
    EXPECT_FALSE(Wheel().IsSpinning());
}

TEST_F(LuckyWheel, AVideoThatNeverAnswersReleasesTheWheel) {
    Start();
    VariableSystem::AmountFreeSpinLuckyWheel(0);
    ads.answer = FakeAds::Answer::Never;
    OpenAndSpin();
    // The wheel already counts as spinning while it waits for the video's answer, before anything
    // turns. That keeps the exit off, so without the timeout the player would be held here.
    EXPECT_TRUE(Wheel().IsSpinning());
    EXPECT_FALSE(Wheel().btnExit->Interactable());
    Seconds(RewardedVideo::ANSWER_TIMEOUT_SECONDS + 1.0);
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_TRUE(Wheel().btnExit->Interactable());
    // pending is the callback of the unanswered request. Saying "watched" after the timeout must
    // not start a turn the player no longer waits for.
    ads.pending(true);  // far too late: ignored
    EXPECT_FALSE(Wheel().IsSpinning());

    // With no ad layer at all nothing is shown: the exit is live at once, the spin waits for
    // the panel to be opened again.
    AdsGateway::SetPolicy(nullptr);
    Wheel().btnSpin->Click();
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_TRUE(Wheel().btnExit->Interactable());
    EXPECT_FALSE(Wheel().btnSpin->Interactable());
}

TEST_F(LuckyWheel, ASegmentWithoutAGiftShowsNoPopupAndIdlesAfterASecond) {
    Start();
    OnlySegment(3);
    Wheel().listElementLucky[3]->typeGift = TypeGiftLuckyWheel::None;
    Wheel().listElementLucky[3]->valueGift = 0;
    OpenAndSpin();
    FinishTurn();
    EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
    // The turn is over but the idle delay is not, so the spinning state outlasts the movement.
    // Here no pop-up has to be settled first, and the delay runs by itself.
    EXPECT_TRUE(Wheel().IsSpinning());
    Seconds(PanelLuckyWheel::IDLE_DELAY + 0.1);
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_TRUE(Wheel().btnSpin->Interactable());
}

TEST_F(LuckyWheel, HeartsAreCreditedOnCollectEvenIfThePanelClosesAtOnce) {
    Start();
    OnlySegment(1);
    Wheel().listElementLucky[1]->typeGift = TypeGiftLuckyWheel::Heart;
    Wheel().listElementLucky[1]->valueGift = 2;
    VariableSystem::StoreHeart(1);
    // The doubled claim is paid for with a video, which is answered as watched.
    ads.answer = FakeAds::Answer::Watched;
    OpenAndSpin();
    FinishTurn();
    Popup().btnClaimX2->Click();
    // 1 heart in store and a gift of 2 taken twice make 1 + 2 * 2 = 5.
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "doubled, and in the balance at once";
    // Both buttons are pressed again, since either one could pay a second time if the payment were
    // guarded per button.
    Popup().btnClaimX2->Click();
    Popup().btnClaim->Click();
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "one payment per opening";
    heart->GetGameObject().SetActive(false);  // the display vanishes mid-flight
    Seconds(3.0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "the display adds nothing of its own";
}

TEST_F(LuckyWheel, TheWheelQuestIsDoneOnThePressThatReachesItsTarget) {
    Start();
    OnlySegment(3);
    Wheel().listElementLucky[3]->typeGift = TypeGiftLuckyWheel::None;
    const int target = DataQuest::GetAmountFinishQuest(1);
    ASSERT_GT(target, 1);
    // One free spin for each press of the loop, so no press depends on a video.
    VariableSystem::AmountFreeSpinLuckyWheel(target + 1);
    Wheel().Show();
    for (int press = 1; press <= target + 1; ++press) {
        Wheel().btnSpin->Click();
        // The flag is cleared after each press, so it must be set on one press only. With a target
        // of 3, presses 1 and 2 leave it off, press 3 sets it, and press 4, beyond the target,
        // must not set it again.
        EXPECT_EQ(DataQuest::GetFinishQuest(1), press == target) << "press " << press;
        DataQuest::SetFinishQuest(1, false);
        FinishTurn();
        // Lets the idle delay pass, as the next click would otherwise meet a wheel that still
        // counts as spinning.
        Seconds(1.2);
    }
}

TEST_F(LuckyWheel, AGiftNotYetCollectedIsOfferedAgainAtTheNextOpeningAndPaidOnce) {
    struct Case {
        const char* name;
        TypeGiftLuckyWheel type;
        bool doubled;
    };
    const Case cases[] = {{"coins collected", TypeGiftLuckyWheel::Coin, false},
                          {"hearts collected twice over", TypeGiftLuckyWheel::Heart, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the panel afresh for each case, so the segment changes below start from the
        // content's own values.
        Start();
        ads.answer = FakeAds::Answer::Watched;
        VariableSystem::AmountFreeSpinLuckyWheel(1);
        OnlySegment(6);
        Wheel().listElementLucky[6]->typeGift = c.type;
        Wheel().listElementLucky[6]->valueGift = 4;
        OpenAndSpin();
        EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0);
        // Copied before the turn ends: the draw is settled at the press and the wheel only shows
        // it, so quitting in mid-turn loses neither the spin nor the gift.
        const auto stored = VariableSystem::PendingGiftLuckyWheel();
        ASSERT_TRUE(stored.has_value()) << "the gift is stored with the spin, before the wheel stops";
        EXPECT_EQ(stored->index, 6);
        EXPECT_EQ(stored->value, 4);
        FinishTurn();
        ASSERT_TRUE(Popup().GetGameObject().ActiveSelf());

        // The game ends with the pop-up open; the next run builds the panel anew, with the
        // content's own gifts on the wheel.
        Start();
        // Read after the restart, so the payment is measured against the balances the new run
        // begins with.
        const int coins = VariableSystem::StoreCoin();
        const int hearts = VariableSystem::StoreHeart();
        Wheel().Show();
        Frames(1);
        ASSERT_TRUE(Popup().GetGameObject().ActiveSelf()) << "the gift is offered again";
        // The new panel's segment 6 has not been changed to 4, so this number has to come from the
        // stored gift.
        EXPECT_EQ(Popup().txtGift->GetText(), "+4");
        EXPECT_FALSE(Wheel().btnExit->Interactable()) << "as when the wheel stopped";
        EXPECT_NEAR(Wheel().WheelAngle(), 6 * Wheel().angleOfOneGift, 0.01f) << "resting on the drawn segment";
        (c.doubled ? Popup().btnClaimX2 : Popup().btnClaim)->Click();
        // The gift of 4 is paid as it is or doubled to 8. Just one of the two balances may grow,
        // which is why both are checked.
        const int paid = c.doubled ? 8 : 4;
        EXPECT_EQ(VariableSystem::StoreCoin(), coins + (c.type == TypeGiftLuckyWheel::Coin ? paid : 0));
        EXPECT_EQ(VariableSystem::StoreHeart(), hearts + (c.type == TypeGiftLuckyWheel::Heart ? paid : 0));
        EXPECT_FALSE(VariableSystem::PendingGiftLuckyWheel().has_value());
        Seconds(PanelLuckyWheel::IDLE_DELAY + 0.1);
        EXPECT_FALSE(Wheel().IsSpinning());

        // Opens the wheel once more, now that the stored gift has been cleared by the payment.
        Wheel().Hide();
        Wheel().Show();
        Frames(1);
        EXPECT_FALSE(Popup().GetGameObject().ActiveSelf()) << "paid once: the wheel opens idle";
        EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << "the reopened gift cost no second spin";
    }
}

TEST_F(LuckyWheel, AStoredGiftTheWheelCannotPayIsDropped) {
    Start();
    // In turn: a type that gives nothing, an amount of 0, an index beyond the eight segments, and
    // a type number the wheel does not know. One bad field is enough to drop the gift.
    const VariableSystem::WheelGift unpayable[] = {{2, static_cast<int>(TypeGiftLuckyWheel::None), 10},
                                                   {2, static_cast<int>(TypeGiftLuckyWheel::Coin), 0},
                                                   {99, static_cast<int>(TypeGiftLuckyWheel::Coin), 10},
                                                   {2, 77, 10}};
    for (const auto& gift : unpayable) {
        VariableSystem::PendingGiftLuckyWheel(gift);
        Wheel().Show();
        Frames(1);
        EXPECT_FALSE(Popup().GetGameObject().ActiveSelf()) << gift.index << " " << gift.type << " " << gift.value;
        // Dropping also clears the store, so the same gift does not come up at each opening, and
        // the spin button stays usable.
        EXPECT_FALSE(VariableSystem::PendingGiftLuckyWheel().has_value());
        EXPECT_TRUE(Wheel().btnSpin->Interactable());
        // Closes the panel so that the next stored gift meets a real opening.
        Wheel().Hide();
    }
}

// A press on the claim button while the pop-up is still springing open (from nothing, then
// bouncing) collects the gift like a later one; the exit comes back a second later and Escape
// leaves the panel.
TEST_F(LuckyWheel, AClaimPressedWhileThePopupOpensCollectsItAndEscapeLeavesTheWheel) {
    Start();
    AddEscapeBackKey(*GetEngine().Scenes().ActiveScene());
    PointerRouter pointers(GetEngine());  // presses reach the widgets under them
    OnlySegment(4);
    Wheel().listElementLucky[4]->typeGift = TypeGiftLuckyWheel::Coin;
    Wheel().listElementLucky[4]->valueGift = 50;
    Input& input = GetEngine().GetInput();
    const auto nowMs = [this] { return GetEngine().GetClock().RealTime() * 1000.0; };
    // Where the player aims: the claim button's place once the pop-up is fully open.
    const Vec2 claimAt = input.Fit().CanvasToWindow(Popup().btnClaim->GetTransform().Rect()->WorldRect().Center());

    for (const double moment : {0.0, 0.2, 0.5, 1.0}) {
        SCOPED_TRACE(testing::Message() << "claim pressed " << moment << " s after the pop-up opened");
        VariableSystem::AmountFreeSpinLuckyWheel(1);
        // Read in each round, because the coins and the hub's count carry over: every round adds
        // 50 coins and one return to the hub.
        const int coins = VariableSystem::StoreCoin();
        const int shown = hubShown;
        OpenAndSpin();
        // Steps frame by frame to stop on the first one with the pop-up up, so that the moment is
        // counted from its opening. After 600 frames, ten seconds, it gives up and the assertion
        // below reports it.
        for (int frame = 0; frame < 60 * 10 && !Popup().GetGameObject().ActiveInHierarchy(); ++frame) Frames(1);
        ASSERT_TRUE(Popup().GetGameObject().ActiveInHierarchy());
        Seconds(moment);
        input.PushPointer(MOUSE_POINTER, PointerPhase::Down, claimAt, nowMs());
        // Press and release get a frame each, so that they are handled as two separate events.
        Frames(1);
        input.PushPointer(MOUSE_POINTER, PointerPhase::Up, claimAt, nowMs());
        Frames(1);
        EXPECT_FALSE(Popup().GetGameObject().ActiveSelf()) << "the press collected the gift";
        EXPECT_EQ(VariableSystem::StoreCoin(), coins + 50);
        if (Popup().GetGameObject().ActiveSelf()) Popup().btnClaim->Click();  // keeps the next case apart

        // Escape is tried only after the exit is back on, since the wheel cannot be left before
        // that.
        Seconds(PanelLuckyWheel::IDLE_DELAY + 0.2);
        EXPECT_TRUE(Wheel().btnExit->Interactable());
        input.PushKey(Key::Escape, true, nowMs());
        Frames(1);
        input.PushKey(Key::Escape, false, nowMs());
        Frames(1);
        EXPECT_FALSE(Wheel().GetGameObject().ActiveSelf()) << "Escape left the wheel";
        EXPECT_EQ(hubShown, shown + 1);
        if (Wheel().GetGameObject().ActiveSelf()) Wheel().Hide();
    }
}
