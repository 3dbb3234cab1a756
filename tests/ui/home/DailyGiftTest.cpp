// The daily gift: which card is collectable across days, years and a corrupt store; collecting
// and the next-day video.
#include "PanelsTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/DailyGiftCalendar.h"
#include "ui/home/ElementDailyGift.h"
#include "ui/home/PanelDailygift.h"

using namespace PanelsTest;
using State = ElementDailyGift::State;

namespace {

// Midday on the given date. The result of FromParts is dereferenced at once, so only real calendar
// dates may be passed.
DateTime Day(int y, int m, int d) { return *DateTime::FromParts(y, m, d, 12); }

// Tests that touch the panel call Start first, because Panel() dereferences the pointer kept in
// `panels`.
class DailyGift : public HomePanelsTest {
 protected:
    PanelDailygift& Panel() { return *panels.panelDailygift; }
    // Reads the states in list order, so index 0 is day 1 and index 6 is day 7.
    std::vector<State> States() {
        std::vector<State> states;
        for (auto* card : Panel().listElementDailyGifts) states.push_back(card->GetState());
        return states;
    }
};

}  // namespace

TEST_F(DailyGift, TheNextCardIsCollectableByDayAndYear) {
    struct Case {
        // `date` is the number of the next card and `dateGift` the first day of the year on which
        // it may be taken. A gift taken on 10 April 2026, day 100, therefore stores 101.
        int date, dateGift, year;  // year 0: never stored
        DateTime today;
        bool collectable;
        int card;
    };
    // The year has to be weighed before the day. Day 3 of 2026 is below the stored 200, yet the
    // card is open because 200 belongs to 2025. Day 365 of 2026 is above the stored 1, yet the
    // card is closed because 1 belongs to 2027.
    const Case cases[] = {
        {1, 0, 0, Day(2026, 5, 1), true, 1},         // first launch
        {4, 101, 2026, Day(2026, 4, 10), false, 4},  // day 100, card 3 taken today
        {4, 101, 2026, Day(2026, 4, 11), true, 4},   // the next day
        {4, 101, 0, Day(2026, 4, 11), true, 4},      // no year stored: this year
        {2, 1, 2027, Day(2026, 12, 31), false, 2},   // taken on 31 December
        {2, 1, 2027, Day(2027, 1, 1), true, 2},      // 1 January
        {2, 200, 2025, Day(2026, 1, 3), true, 2},    // a year past
        {0, 0, 0, Day(2026, 5, 1), true, 1},         // a corrupt card number reads as 1
        {12, 0, 0, Day(2026, 5, 1), true, 1},       {-3, 0, 0, Day(2026, 5, 1), true, 1},
    };
    Start();
    for (const Case& c : cases) {
        VariableSystem::Date(c.date);
        VariableSystem::DateGift(c.dateGift);
        // The store is shared by the rows, so year 0 has to delete the key. Otherwise the row
        // would run with the year left by the row before it.
        if (c.year != 0)
            VariableSystem::DateGiftYear(c.year);
        else
            GetStore().DeleteKey("DateGiftYear_KRT");
        EXPECT_EQ(DailyGiftCalendar::IsCollectable(c.today), c.collectable) << c.date << " " << c.dateGift;
        EXPECT_EQ(DailyGiftCalendar::NextCard(), c.card) << c.date;
    }
    // The last row wrote -3, so a 1 here comes from the calls made in the loop.
    EXPECT_EQ(VariableSystem::Date(), 1) << "the corrupt number is stored back as 1";
}

TEST_F(DailyGift, CollectingDayOneThenDayTwoTheNextDay) {
    Start(At(2026, 4, 10));
    // Starting from zero lets the balance be compared directly with the gift's value.
    VariableSystem::StoreCoin(0);
    Panel().Show();
    Frames(1);
    EXPECT_EQ(States()[0], State::Select);
    EXPECT_EQ(States()[1], State::NotGift);
    EXPECT_FALSE(Panel().btnNextDayADS->GetGameObject().ActiveSelf());
    ASSERT_NE(Find("panelDailygift/listElementDailyGifts/day7"), nullptr);
    EXPECT_EQ(Panel().listElementDailyGifts[2]->txtDay->GetText(), "DAY 3");

    Panel().listElementDailyGifts[1]->button->Click();  // not the collectable one
    EXPECT_EQ(VariableSystem::Date(), 1);
    Panel().listElementDailyGifts[0]->button->Click();
    // The amount is read from the game's data, so the test holds when the gift values are changed.
    const int dayOne = Beatclash::Data::DataDailyGift::Asset().listElementDailyGifts[0].valueGift;
    EXPECT_EQ(VariableSystem::StoreCoin(), dayOne);
    EXPECT_EQ(VariableSystem::Date(), 2);
    EXPECT_EQ(VariableSystem::DateGift(), 101);
    EXPECT_FALSE(Panel().btnExit->Interactable()) << "off during the collecting effect";
    // The effect is still running and the card number has already moved to 2. The unchanged
    // balance shows that the credit is tied to the first click alone.
    Panel().listElementDailyGifts[0]->button->Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), dayOne) << "one card a day";
    // The extra tenth of a second carries the clock just past the end of the effect.
    Seconds(PanelDailygift::COLLECT_EFFECT_SECONDS + 0.1);
    EXPECT_TRUE(Panel().btnExit->Interactable());
    EXPECT_EQ(States()[0], State::Gifted);
    EXPECT_EQ(States()[1], State::NotGift);
    EXPECT_TRUE(Panel().btnNextDayADS->GetGameObject().ActiveSelf());
}

TEST_F(DailyGift, HeartCardsAreCreditedWhenCollected) {
    Start(At(2026, 4, 10));
    VariableSystem::Date(3);  // day 3 pays hearts in the game's record
    // Stops the test if day 3 no longer pays hearts, since the heart count below would then prove
    // nothing.
    ASSERT_EQ(Beatclash::Data::DataDailyGift::Asset().listElementDailyGifts[2].typeGift,
              Beatclash::Data::TypeGift::Heart);
    VariableSystem::StoreHeart(1);
    Panel().Show();
    Panel().listElementDailyGifts[2]->button->Click();
    // No frame has run since the click, so the hearts must be credited by the click itself and not
    // at the end of the effect.
    EXPECT_EQ(VariableSystem::StoreHeart(),
              1 + Beatclash::Data::DataDailyGift::Asset().listElementDailyGifts[2].valueGift);
}

TEST_F(DailyGift, CollectingOnTheLastDayOfTheYearOpensTheNextCardOnTheFirst) {
    Start(At(2026, 12, 31));
    Panel().Show();
    Panel().listElementDailyGifts[0]->button->Click();
    // 31 December 2026 is day 365. The next allowed day is not stored as 366 but rolls over to day
    // 1, with the year raised to 2027.
    EXPECT_EQ(VariableSystem::DateGift(), 1);
    EXPECT_EQ(VariableSystem::DateGiftYear(), 2027);
    EXPECT_FALSE(DailyGiftCalendar::IsCollectable(Day(2026, 12, 31)));
    EXPECT_TRUE(DailyGiftCalendar::IsCollectable(Day(2027, 1, 1)));
    // The stored day is a lower bound: a player who stays away for months still finds the card
    // open.
    EXPECT_TRUE(DailyGiftCalendar::IsCollectable(Day(2027, 6, 1)));
}

TEST_F(DailyGift, AfterTheSeventhCardTheCycleStartsAgainOnALaterDay) {
    Start(At(2026, 4, 10));
    // 8 is the state after the seventh card and is kept as it is, unlike the corrupt 12 above,
    // until a new day is allowed.
    VariableSystem::Date(8);
    VariableSystem::DateGift(101);
    VariableSystem::DateGiftYear(2026);
    Panel().Show();
    EXPECT_EQ(States(), std::vector<State>(7, State::Gifted)) << "all taken until the next allowed day";
    EXPECT_EQ(VariableSystem::Date(), 8);
    // Lowering the stored day to 100, which is today, opens the next gift. Init then reads the
    // store again and turns 8 back into 1.
    VariableSystem::DateGift(100);
    Panel().Init();
    EXPECT_EQ(VariableSystem::Date(), 1);
    EXPECT_EQ(States()[0], State::Select);
}

TEST_F(DailyGift, TheNextDayVideoBringsTheNextCardToToday) {
    Start(At(2026, 4, 10));  // day 100
    VariableSystem::Date(3);
    // Marks the quests as already set for today, so that the step back to 99 can be seen below.
    VariableSystem::DayOfYearQuest(100);
    Panel().Show();
    Panel().listElementDailyGifts[2]->button->Click();
    EXPECT_EQ(VariableSystem::DateGift(), 101);
    EXPECT_EQ(VariableSystem::Date(), 4);
    Seconds(PanelDailygift::COLLECT_EFFECT_SECONDS + 0.1);
    ASSERT_TRUE(Panel().btnNextDayADS->GetGameObject().ActiveSelf());

    // The refusal comes first, while the stored day is still 101, so any change made without a
    // watched video would show.
    ads.answer = FakeAds::Answer::Refused;
    Panel().btnNextDayADS->Click();
    EXPECT_EQ(VariableSystem::DateGift(), 101) << "a refused video changes nothing";
    ads.answer = FakeAds::Answer::Watched;
    Panel().btnNextDayADS->Click();
    // The video moves the stored day back by one, from 101 to 100, which makes card 4, at index 3,
    // collectable today.
    EXPECT_EQ(VariableSystem::DateGift(), 100);
    EXPECT_EQ(VariableSystem::DayOfYearQuest(), 99) << "the quests reset at the next hub";
    EXPECT_EQ(States()[3], State::Select);
    EXPECT_FALSE(Panel().btnNextDayADS->GetGameObject().ActiveSelf());
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"NextDay_DailyGift", "NextDay_DailyGift"}));

    // Brought back from 1 January, the day is the last of the year before.
    VariableSystem::DateGift(1);
    VariableSystem::DateGiftYear(2027);
    // Called directly with its own date, without going through the panel. Day 1 of 2027 steps back
    // to day 365 of 2026, so the year has to change with the day.
    DailyGiftCalendar::UnlockNextDay(Day(2026, 12, 31));
    EXPECT_EQ(VariableSystem::DateGift(), 365);
    EXPECT_EQ(VariableSystem::DateGiftYear(), 2026);
}
