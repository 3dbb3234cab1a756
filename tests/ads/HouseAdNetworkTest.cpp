// The house networks themselves: the settings script (kinds checked, tiers overriding their
// format), the ad log's lines, and a card's buttons.
#include "AdsTestSupport.h"

#include <gtest/gtest.h>

#include "engine/ui/Localization.h"

namespace AdsTest {
namespace {

// Checks the house ads at three levels: how the settings JSON is read, what a running game writes
// to its ad log, and what the card and the banner strip show. The parsing and strip tests call
// plain functions on fixed input and need no running game. The log and card tests build an AdsRun,
// settle it, ask CC_Interface::current for an interstitial and wait for the card, since the
// expected events and titles follow from that order.
TEST(HouseAdNetworkTest, TheSettingsScriptKeepsDefaultsForWhatIsMissingOrWrong) {
    const AdsSettings defaults = AdsSettings::FromJson(nullptr);
    const AdFormatScript& inter = defaults.mediation.Of(AdFormat::Interstitial);
    EXPECT_EQ(inter.outcomes, std::vector<AdLoadOutcome>{AdLoadOutcome::Ok});
    EXPECT_DOUBLE_EQ(inter.fill, 1.0);
    EXPECT_GT(inter.loadDelaySeconds, 0.0);
    EXPECT_DOUBLE_EQ(inter.revenueUsd, 0.0);
    EXPECT_EQ(inter.unit.size(), 16u);

    std::vector<std::string> warnings;
    // The listener writes into a local vector, so it must be removed before that vector goes.
    // Adding it after the defaults are read keeps their lines out of the check.
    const int listener = AddLogListener([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    // Good and bad keys share a format, to show that a bad one falls back alone: rewarded loses
    // "maybe" but keeps its displayFailures and its 2 seconds.
    const AdsSettings s = AdsSettings::FromJson(nlohmann::json::parse(R"({
        "mediation": {"sdkKey": "secret-key-value",
                      "interstitial": {"outcomes": ["fail", "ok"], "fill": 2.5, "showSeconds": -1, "unit": 42},
                      "rewarded": {"outcomes": ["maybe"], "displayFailures": [true, false], "rewardAfterSeconds": 2}},
        "second": {"consent": "required",
                   "appOpen": {"loadDelaySeconds": 0.1, "unit": "ignored",
                               "tiers": [{"outcomes": ["fail"]}, {"unit": "t2"}]}}})"));
    RemoveLogListener(listener);
    const AdFormatScript& i = s.mediation.Of(AdFormat::Interstitial);
    EXPECT_EQ(i.outcomes, (std::vector<AdLoadOutcome>{AdLoadOutcome::Fail, AdLoadOutcome::Ok}));
    EXPECT_DOUBLE_EQ(i.fill, 1.0) << "a probability is clamped";
    EXPECT_DOUBLE_EQ(i.showSeconds, 5.0) << "negative seconds are refused";
    EXPECT_EQ(i.unit, inter.unit) << "a unit that is not text is refused";
    const AdFormatScript& r = s.mediation.Of(AdFormat::Rewarded);
    EXPECT_EQ(r.outcomes, std::vector<AdLoadOutcome>{AdLoadOutcome::Ok}) << "an unknown outcome refuses the list";
    EXPECT_EQ(r.displayFailures, (std::vector<bool>{true, false}));
    EXPECT_DOUBLE_EQ(r.rewardAfterSeconds, 2.0);
    EXPECT_EQ(s.second.consent, AdConsent::Required);
    EXPECT_EQ(s.second.appOpenTiers[0].outcomes, std::vector<AdLoadOutcome>{AdLoadOutcome::Fail});
    // The second tier gives only a unit, so its outcomes are the default Ok and not the first
    // tier's Fail.
    EXPECT_EQ(s.second.appOpenTiers[1].outcomes, std::vector<AdLoadOutcome>{AdLoadOutcome::Ok});
    for (const auto& tier : s.second.appOpenTiers)
        EXPECT_DOUBLE_EQ(tier.loadDelaySeconds, 0.1) << "shared by the tiers";
    EXPECT_EQ(s.second.appOpenTiers[1].unit, "t2");
    EXPECT_EQ(s.second.appOpenTiers[0].unit, defaults.second.appOpenTiers[0].unit) << "a format's unit is no tier's";
    // Refusals name the key, never a value.
    EXPECT_FALSE(warnings.empty());
    for (const std::string& line : warnings) {
        EXPECT_EQ(line.find("secret-key-value"), std::string::npos) << line;
        // A plain substring search for the refused unit: any line logged during the parse that
        // contains these digits, even inside another number, fails here.
        EXPECT_EQ(line.find("42"), std::string::npos) << line;
    }
}

TEST(HouseAdNetworkTest, EveryEventIsOneLogLineWithNetworkFormatTierPlacementAndTimesButNoUnit) {
    // The JSON library turns a braced list of string-led pairs into an object and other lists into
    // arrays, so tiers is an array of one object and only the first tier is told to fail.
    AdsRun run(nlohmann::json{{"second", {{"appOpen", {{"tiers", {{{"outcomes", {"fail"}}}}}}}}}});
    run.Settle();
    CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "lantern");
    ASSERT_TRUE(run.WaitForCard(2));
    // The default card stays up for 5 seconds, so 6 also covers its closing and the reload that
    // the expected sequence ends with.
    run.Seconds(6);
    const std::string units[] = {run.settings.mediation.Of(AdFormat::Interstitial).unit,
                                 run.settings.second.appOpenTiers[0].unit};
    bool sawTier2 = false;
    for (const auto& line : run.log->Lines()) {
        // Asserted, not just expected, because line["event"] is read further down without a check.
        ASSERT_TRUE(line.contains("event") && line.contains("network") && line.contains("gameTime") &&
                    line.contains("realTime"))
            << line.dump();
        for (const std::string& unit : units) EXPECT_EQ(line.dump().find(unit), std::string::npos) << line.dump();
        // The defaults "" and 0 let lines without these keys drop out of the match instead of
        // throwing.
        if (line.value("network", "") == "second" && line.value("format", "") == "appOpen" &&
            line.value("tier", 0) == 2) {
            sawTier2 = true;
        }
    }
    EXPECT_TRUE(sawTier2) << "the fall-through to tier 2 is in the log";
    std::vector<std::string> sequence;
    for (const auto& line : run.log->Lines()) {
        if (line.value("format", "") == "interstitial" && line.value("network", "") == "mediation") {
            sequence.push_back(line["event"]);
        }
    }
    // The first load and loaded come from the start, the next four events from the single card,
    // and the last two from the reload after it hides.
    const std::vector<std::string> expected{"load",    "loaded", "show", "displayed",
                                            "revenue", "hidden", "load", "loaded"};
    EXPECT_EQ(sequence, expected);
    EXPECT_EQ(run.Events("displayed", "interstitial")[0]["placement"], "Inter_WinGame_FreeMode");
}

TEST(HouseAdNetworkTest, TheCardPromotesTheGamesFeaturesInTurn) {
    AdsRun run;
    run.Settle();
    std::vector<std::string> titles;
    for (int i = 0; i < 4; ++i) {
        CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "lantern");
        ASSERT_TRUE(run.WaitForCard(2));
        GameObject* title = run.Find("houseAds/houseAdCard/imgFrame/txtTitle");
        titles.push_back(title->GetComponent<Text>()->GetText());
        run.Press("btnClose");
        // Leaves time for the reload that follows a closed card before the next round asks for
        // one.
        run.Seconds(3);
    }
    EXPECT_EQ(titles[0], Localization::Instance().TranslateUpper(HouseAdScreen::FeaturePromotions()[0].title));
    EXPECT_EQ(titles[1], Localization::Instance().TranslateUpper(HouseAdScreen::FeaturePromotions()[1].title));
    EXPECT_EQ(titles[2], Localization::Instance().TranslateUpper(HouseAdScreen::FeaturePromotions()[2].title));
    EXPECT_EQ(titles[3], titles[0]) << "then around again";
}

// The strip starts at the frame's bottom edge and is as high as the bar or a fourteenth of the
// frame, whichever is less: 1280 / 14 gives 91 of a 320 pixel bar, while a 40 pixel bar is used
// whole. A 2 pixel bar counts as none; no case fixes the limit between 2 and 40.
TEST(HouseAdNetworkTest, TheBannerTakesTheBarBelowTheFrameOnlyWhenThereIsRoomForIt) {
    const struct {
        const char* what;
        Vec2 window;
        PixelRect frame;
        PixelRect strip;
    } cases[] = {
        {"exactly 9:16: no bar", {720, 1280}, {0, 0, 720, 1280}, {0, 1280, 0, 0}},
        {"a rounding pixel or two below", {633, 1126}, {0, 0, 633, 1124}, {0, 1124, 0, 0}},
        {"a tall window: a fourteenth of the frame", {720, 1600}, {0, 0, 720, 1280}, {0, 1280, 720, 91}},
        {"a bar thinner than that: the whole bar", {720, 1320}, {0, 0, 720, 1280}, {0, 1280, 720, 40}},
        {"a wide window: nothing below", {1600, 900}, {547, 0, 506, 900}, {547, 900, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(HouseAdScreen::BannerStrip(c.window, c.frame), c.strip) << c.what;
}

}  // namespace
}  // namespace AdsTest
