// The home screens' rules that need no scene: where the tab bar goes, the hot tab's order,
// the story carousel's order and arrows, the difficulty steps, the offline spell and the
// heart pop-up's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/NetworkWatch.h"
#include "ui/home/PopupGetHeart.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/StoryPageOrder.h"
#include "ui/home/TabBarPosition.h"

using namespace Beatclash::UI::HomeUI;
using Beatclash::Data::TypePlay;

namespace {

// A positive selected index counts tabs of 196 units: 1960 is 196 × 10 and 784 is 196 × 4. The
// right end lies at 677.25 - 196 × count, and a middle tab goes to 56 - 196 × selected.
TEST(TabBarPosition, TheSelectedTabIsBroughtIntoViewSlidingOnlyWhereItShould) {
    const struct {
        int selected, selecting, count;
        // The second value tells whether the bar slides or is set at once. It depends on the tab
        // being left as well as on the new one: tab 7 of 10 slides when coming from 6 but not from
        // 9.
        TabBarMove want;
    } cases[] = {
        {8, 3, 10, {677.25f - 1960.0f, false}},  // past the last full page: set at once
        {7, 6, 10, {677.25f - 1960.0f, true}},   // the last full page, coming from the left: slide
        {7, 9, 10, {677.25f - 1960.0f, false}},  // ... coming from the right: set at once
        {4, 0, 10, {56.0f - 784.0f, true}},      // a middle tab slides to second place
        {3, 9, 10, {56.0f - 588.0f, true}},
        {1, 2, 10, {0.0f, true}},  // back to the start from further right
        {1, 0, 10, {0.0f, false}},
        {0, 9, 10, {0.0f, false}},
        {2, 2, 10, {0.0f, false}},
        {3, 0, 4, {677.25f - 784.0f, false}},  // few tabs: the end at once
    };
    for (const auto& c : cases) {
        const TabBarMove got = TabBarTarget(c.selected, c.selecting, c.count);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.selected << " from " << c.selecting << " of " << c.count;
        EXPECT_EQ(got.animate, c.want.animate) << c.selected << " from " << c.selecting << " of " << c.count;
    }
    // Written as plain totals, these check the sums in the table: 677.25 - 1960 is -1282.75 and 56
    // - 784 is -728.
    EXPECT_FLOAT_EQ(TabBarTarget(8, 0, 10).x, -1282.75f);
    EXPECT_FLOAT_EQ(TabBarTarget(4, 0, 10).x, -728.0f);
}

// On screen the bar is drawn smaller so that up to five tabs fit whole, and it never
// scrolls so far that a blank shows at its end or a tab is cut at the left.
TEST(TabBarPosition, EveryTabOfASmallBarIsWhollyOnScreenAndALongBarStaysOverTheScreen) {
    for (int count : {4, 5}) {
        const float scale = TabBarScale(count);
        for (int selected = 0; selected < count; ++selected) {
            const float x = TabBarOnScreen(TabBarTarget(selected, 0, count).x, count);
            EXPECT_GE(x, 0.0f) << selected << " of " << count;
            EXPECT_LE(x + TAB_WIDTH * static_cast<float>(count) * scale, 720.0f + 0.01f) << selected << " of " << count;
        }
    }
    EXPECT_FLOAT_EQ(TabBarScale(1), 1.0f) << "never drawn larger";
    const float scale = TabBarScale(10);
    EXPECT_FLOAT_EQ(scale, 720.0f / (5 * TAB_WIDTH));
    for (int selected = 0; selected < 10; ++selected) {
        const float x = TabBarOnScreen(TabBarTarget(selected, 0, 10).x, 10);
        EXPECT_LE(x, 0.0f);
        EXPECT_GE(x + 10 * TAB_WIDTH * scale, 720.0f - 0.01f) << "tab " << selected << ": a blank at the right";
    }
    // The selected tab is on screen whole.
    const float x = TabBarOnScreen(TabBarTarget(4, 0, 10).x, 10);
    EXPECT_GE(x + 4 * TAB_WIDTH * scale, 0.0f);
    EXPECT_LE(x + 5 * TAB_WIDTH * scale, 720.0f);
}

// Five songs are ordered with a draw function passed in by the caller, so the test can replay the
// same draws. Featured 9 lies outside the five songs and must fall back to song 0.
TEST(HotTabOrder, TheFeaturedSongComesFirstAndEverySongOnceWhateverTheDraws) {
    for (int featured : {0, 3, 4, 9}) {
        for (int seed = 0; seed < 5; ++seed) {
            // The draws share this number, so each one continues from the last. From seed 0 it
            // becomes 3, then 24, then 171, and each is reduced modulo n to fall within 0 to n -
            // 1.
            int state = seed;
            const auto order =
                PopupListSong::HotOrder(5, featured, [&state](int n) { return (state = state * 7 + 3) % n; });
            ASSERT_EQ(order.size(), 5u);
            EXPECT_EQ(order.front(), featured < 5 ? featured : 0) << "a featured song outside the tab gives the first";
            // Sorting a copy and comparing it with 0 to 4 shows that no song is lost or repeated,
            // without fixing the order of the songs after the first.
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4})) << featured << "/" << seed;
        }
    }
    // An empty tab has no song to put first, so the featured index must be ignored and the result
    // must be empty.
    EXPECT_TRUE(PopupListSong::HotOrder(0, 0, [](int) { return 0; }).empty());
}

TEST(StoryPages, NewlyCompletedWeeksComeFirstAndTheLatestMarkedOneIsShown) {
    const std::vector<bool> none(5, false);
    // unlocked and marked are indexed by week, while weekSort holds week numbers in the order of
    // completion, the latest last. page is a position in the resulting weeks list and not a week
    // number.
    struct Case {
        const char* what;
        std::vector<bool> unlocked;
        std::vector<int> weekSort;
        std::vector<bool> marked;
        int lastPage;
        std::vector<int> weeks;
        int page;
        bool jump;
    };
    // With weekSort {2, 3} the completed weeks are taken from the back, giving 3, 2. Then comes
    // the open week 0, then the closed weeks 1 and 4. When only week 2 is still marked, the page
    // is 1, because week 2 stands second. A last page of 9 is cut to 4, the last position of five.
    const Case cases[] = {
        {"nothing open: week order, the last page kept", none, {}, none, 2, {0, 1, 2, 3, 4}, 2, false},
        {"open weeks first, in week order", {false, true, false, true, false}, {}, none, 0, {1, 3, 0, 2, 4}, 0, false},
        {"two completed one after the other: the later one first and shown",
         {true, false, true, true, false},
         {2, 3},
         {false, false, true, true, false},
         4,
         {3, 2, 0, 1, 4},
         0,
         true},
        {"the later one played: the earlier, still new, is shown",
         {true, false, true, true, false},
         {2, 3},
         {false, false, true, false, false},
         0,
         {3, 2, 0, 1, 4},
         1,
         true},
        {"completed and played: no jump, the page kept in range",
         {true, true, true, true, true},
         {4},
         none,
         9,
         {4, 0, 1, 2, 3},
         4,
         false},
        {"a stored entry outside the weeks changes nothing", none, {7}, none, 0, {0, 1, 2, 3, 4}, 0, false},
    };
    for (const Case& c : cases) {
        const StoryPageOrder got = ArrangeStoryPages(c.unlocked, c.weekSort, c.marked, c.lastPage);
        EXPECT_EQ(got.weeks, c.weeks) << c.what;
        EXPECT_EQ(got.page, c.page) << c.what;
        EXPECT_EQ(got.jump, c.jump) << c.what;
    }
}

// The first flag is the back arrow and the second the next arrow. A single page is both the first
// and the last, so both are off.
TEST(StoryPages, TheArrowsFollowThePageShown) {
    EXPECT_EQ(ArrowsFor(0, 5), (StoryArrows{false, true}));
    EXPECT_EQ(ArrowsFor(2, 5), (StoryArrows{true, true}));
    EXPECT_EQ(ArrowsFor(4, 5), (StoryArrows{true, false}));
    EXPECT_EQ(ArrowsFor(0, 1), (StoryArrows{false, false}));
}

// The second argument is a direction code and not an amount: 0 goes one step up, 1 one step down
// and -1 stays. Up from Hard wraps to Easy, and down from Easy wraps to Hard.
TEST(DifficultySteps, UpAndDownWrapAroundAndMinusOneKeepsIt) {
    EXPECT_EQ(ElementListSong::StepTypePlay(TypePlay::Easy, 0), TypePlay::Normal);
    EXPECT_EQ(ElementListSong::StepTypePlay(TypePlay::Hard, 0), TypePlay::Easy);
    EXPECT_EQ(ElementListSong::StepTypePlay(TypePlay::Easy, 1), TypePlay::Hard);
    EXPECT_EQ(ElementListSong::StepTypePlay(TypePlay::Normal, 1), TypePlay::Easy);
    EXPECT_EQ(ElementListSong::StepTypePlay(TypePlay::Normal, -1), TypePlay::Normal);
}

// Gives each test an empty store and a fresh offline spell. Both are reached through static calls,
// so without this the outcome could depend on which test ran before.
class WithStore : public ::testing::Test {
 protected:
    WithStore() : store_(Beatclash::Platform::Store::OpenInMemory()) {
        CustomPlayerPrefs::AttachStore(*store_);
        NetworkWatch::ResetSpell();
    }
    // The destructor body runs before store_ is destroyed, so the preferences let go of the store
    // while it still exists.
    ~WithStore() override { CustomPlayerPrefs::DetachStore(); }
    std::unique_ptr<Beatclash::Platform::Store> store_;
};

// The looks form one sequence in which each row depends on the state left by those before it, so
// their order must not change. The pop-up is due once per spell, and only an online look makes it
// due again.
TEST_F(WithStore, TheNoNetworkPopUpShowsOncePerOfflineSpell) {
    // (online?, close the pop-up after this look?) -> shown now?
    const struct {
        bool online;
        bool closeAfter;
        bool shown;
    } looks[] = {
        {true, false, false},   // online: nothing
        {false, false, true},   // offline: shown
        {false, false, false},  // still open: not shown twice
        {false, true, false},   // closed by the player ...
        {false, false, false},  // ... stays closed while offline
        {true, false, false},   // online again ends the spell
        {false, false, true},   // a new spell: shown again
    };
    int step = 0;
    for (const auto& look : looks) {
        EXPECT_EQ(NetworkWatch::Step(look.online), look.shown) << "look " << step;
        if (look.shown) {
            EXPECT_TRUE(VariableSystem::CheckNetWork()) << "open while shown";
        }
        // Clearing the flag marks the pop-up as closed but does not end the spell, which is why
        // the next offline look still expects nothing.
        if (look.closeAfter) VariableSystem::CheckNetWork(false);  // what closing the pop-up does
        ++step;
    }
}

// A count below zero is treated like zero. With hearts left, the first line is dropped and only
// the offer of a video remains.
TEST_F(WithStore, TheHeartMessageHasBothLinesOnlyWhenOutOfHearts) {
    EXPECT_EQ(PopupGetHeart::ContentFor(0), "YOU ARE OUT OF HEARTS.\nWATCH A VIDEO TO GET ONE.");
    EXPECT_EQ(PopupGetHeart::ContentFor(-2), "YOU ARE OUT OF HEARTS.\nWATCH A VIDEO TO GET ONE.");
    EXPECT_EQ(PopupGetHeart::ContentFor(3), "WATCH A VIDEO TO GET ONE.");
}

}  // namespace
