// The remote configuration: the record's defaults and wire form, what a received text may
// change, the stored copy, and the holder that the heart timer and the prompts read.
#include "services/RemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "services/ConfigLoaded.h"
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the configuration record, its stored copy and the holder over an in-memory store, with no
// network. Texts built by WithData are parsed by RemoteConfigData::FromText, saved by
// RemoteConfigManager::Config(record) and read back by Config(). The manager's cache, the attached
// store and the heart-refill source are static and outlive a single test, so the fixture clears
// them around each one. Calling ResetCache between a save and a read makes the read come from the
// stored text.
class RemoteConfigTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Beatclash::Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        RemoteConfigManager::ResetCache();
    }
    void TearDown() override {
        RemoteConfigManager::ResetCache();
        CustomPlayerPrefs::DetachStore();
        // A test may install a source that reads a holder living in that test's own engine. The
        // engine is gone by now, so the source must not stay behind for the next test.
        VariableSystem::SetHeartRefillMinutesSource(nullptr);
    }
    std::string Stored() const { return CustomPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY); }

    std::unique_ptr<Beatclash::Platform::Store> store;
};

// The argument is pasted in unquoted, so it must itself be JSON text: "{}" gives a record with an
// empty data object, and a broken argument breaks the whole text.
std::string WithData(const std::string& data) { return R"({"code":"200","msg":"ok","data":)" + data + "}"; }

}  // namespace

// Servers and stored copies use these names, in this order, with these defaults.
TEST_F(RemoteConfigTest, TheDefaultRecordIsWrittenInTheWireFormOnTheFirstRead) {
    // Nothing is stored yet and this test never saves, so the text read below can only have been
    // written by Config() itself.
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(RemoteConfigManager::REMOTE_CONFIG_KEY));
    const RemoteConfigData& config = RemoteConfigManager::Config();
    EXPECT_EQ(config, RemoteConfigData{});
    // ordered_json keeps members in the order of the text. The plain json type sorts its keys,
    // which would hide a change of order.
    const auto json = nlohmann::ordered_json::parse(Stored());
    std::vector<std::string> top;
    for (auto& [key, value] : json.items()) top.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"code", "msg", "data"}));

    // Compared as text, so names, order and number kinds all count: a float default is written
    // 1.0, an integer one 1. dump() without an indent adds no spaces, so none may appear here.
    const char* expected = R"({"Ads_IndexShowAds":1,"Ads_LevelStartAds":1,"Ads_TimeAutoShow":0,)"
                           R"("Push_Adr_isOpenShow":false,"Push_Adr_linkIcon":"","Push_Adr_linkGame":"",)"
                           R"("Push_Adr_nameGame":"","Push_indexShow":2,"Rate_indexShow":2,)"
                           R"("Push_Ios_isOpenShow":false,"Push_Ios_linkIcon":"","Push_Ios_linkGame":"",)"
                           R"("Push_Ios_nameGame":"","Push_levelStartShow":2,"Rate_levelStartShow":3,)"
                           R"("Version_Adr":1.0,"Version_Ios":1.0,"ShowAfterWin":true,"TimeGetHeart":1.0,)"
                           R"("Inter_BackListSong":false,"Inter_ReplayInLose":false,"Inter_RestartSongIngame":false,)"
                           R"("IOS_Ads_IndexShowAds":1,"IOS_Ads_LevelStartAds":1,"IOS_Ads_TimeAutoShow":0,)"
                           R"("IOS_ShowAfterWin":true,"IOS_TimeGetHeart":1.0,"IOS_Inter_BackListSong":false,)"
                           R"("IOS_Inter_ReplayInLose":false,"RefreshRateNativeAd":10})";
    EXPECT_EQ(json["data"].dump(), expected);
}

// A record parsed fresh: what the text leaves out takes the default, never an earlier value.
TEST_F(RemoteConfigTest, APartialDataObjectGivesDefaultsForTheRest) {
    // Sets two members that the second text leaves out. If saving merged records, true and 7 would
    // survive into the final comparison.
    auto earlier = RemoteConfigData::FromText(WithData(R"({"Inter_BackListSong":true,"Rate_indexShow":7})"));
    ASSERT_TRUE(earlier);
    RemoteConfigManager::Config(*earlier);
    auto partial = RemoteConfigData::FromText(WithData(R"({"Ads_TimeAutoShow":120,"unknown":5})"));
    ASSERT_TRUE(partial);
    RemoteConfigManager::Config(*partial);
    RemoteConfigManager::ResetCache();  // as in the next run
    const DataRemote& data = RemoteConfigManager::Config().data;
    EXPECT_EQ(data.Ads_TimeAutoShow, 120);
    // Comparing the whole record also shows that the unknown member changed nothing.
    DataRemote expected;
    expected.Ads_TimeAutoShow = 120;
    EXPECT_EQ(data, expected);
    EXPECT_EQ(RemoteConfigManager::Config().code, "200");
}

TEST_F(RemoteConfigTest, OnlyAnObjectWithADataObjectIsAccepted) {
    // Several rows contain the word data without holding a data object. The last two are
    // well-formed and do hold one, so they are refused for their nesting (20 arrays inside two
    // objects) and their length (over 71,680 characters).
    const std::string rejected[] = {
        "",
        "<html><body>data</body></html>",
        R"({"code":"200","msg":"no data here"})",
        R"({"data":"text"})",
        R"({"data":[1,2]})",
        R"(["data"])",
        R"({"data":{"Ads_IndexShowAds":3})",  // cut short
        WithData(R"({"a":)" + std::string(20, '[') + std::string(20, ']') + "}"),
        WithData(R"({"Push_Adr_nameGame":")" + std::string(70 * 1024, 'x') + R"("})"),
    };
    for (const std::string& text : rejected) {
        EXPECT_FALSE(RemoteConfigData::FromText(text)) << text.substr(0, 60);
    }
    // An empty data object is enough and msg may be missing. The numeric code neither rejects the
    // text nor becomes "5".
    auto accepted = RemoteConfigData::FromText(R"({"data":{},"code":5})");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->code, "") << "a code of another kind reads as empty";
}

TEST_F(RemoteConfigTest, WrongKindsKeepTheirDefaultsAndBrokenRulesAreClamped) {
    struct Case {
        const char* member;
        // Raw JSON text, so "\"3\"" is a string and "2.5" a number.
        const char* value;
        std::function<bool(const DataRemote&)> check;
    };
    // A value of the wrong kind or too large for its type gives the default, while an integer
    // below its minimum gives that minimum. Rate_indexShow shows the difference: its default is 2,
    // yet -4 gives 1. A whole number written 4.0 counts as an integer, 3000000000 does not fit in
    // 32 bits, and a TimeGetHeart of zero or less returns to 1.0.
    const Case cases[] = {
        {"Ads_IndexShowAds", "\"3\"", [](auto& d) { return d.Ads_IndexShowAds == 1; }},
        {"Ads_IndexShowAds", "2.5", [](auto& d) { return d.Ads_IndexShowAds == 1; }},
        {"Ads_IndexShowAds", "4.0", [](auto& d) { return d.Ads_IndexShowAds == 4; }},
        {"Ads_IndexShowAds", "3000000000", [](auto& d) { return d.Ads_IndexShowAds == 1; }},
        {"Ads_IndexShowAds", "0", [](auto& d) { return d.Ads_IndexShowAds == 1; }},
        {"Rate_indexShow", "-4", [](auto& d) { return d.Rate_indexShow == 1; }},
        {"Push_indexShow", "0", [](auto& d) { return d.Push_indexShow == 1; }},
        {"Rate_levelStartShow", "-1", [](auto& d) { return d.Rate_levelStartShow == 0; }},
        {"Push_levelStartShow", "0", [](auto& d) { return d.Push_levelStartShow == 0; }},
        {"Ads_TimeAutoShow", "-30", [](auto& d) { return d.Ads_TimeAutoShow == 0; }},
        {"TimeGetHeart", "0", [](auto& d) { return d.TimeGetHeart == 1.0f; }},
        {"TimeGetHeart", "-2.5", [](auto& d) { return d.TimeGetHeart == 1.0f; }},
        {"TimeGetHeart", "1e300", [](auto& d) { return d.TimeGetHeart == 1.0f; }},
        {"TimeGetHeart", "2.5", [](auto& d) { return d.TimeGetHeart == 2.5f; }},
        {"TimeGetHeart", "3", [](auto& d) { return d.TimeGetHeart == 3.0f; }},
        {"Inter_BackListSong", "1", [](auto& d) { return !d.Inter_BackListSong; }},
        {"Inter_BackListSong", "true", [](auto& d) { return d.Inter_BackListSong; }},
        {"Push_Adr_linkGame", "42", [](auto& d) { return d.Push_Adr_linkGame.empty(); }},
        {"Push_Adr_linkGame", "null", [](auto& d) { return d.Push_Adr_linkGame.empty(); }},
        {"ShowAfterWin", "null", [](auto& d) { return d.ShowAfterWin; }},
    };
    for (const Case& c : cases) {
        auto record = RemoteConfigData::FromText(WithData(std::string("{\"") + c.member + "\":" + c.value + "}"));
        // One bad member must not cost the whole record, so parsing has to succeed in every row.
        ASSERT_TRUE(record) << c.member << " " << c.value;
        EXPECT_TRUE(c.check(record->data)) << c.member << " = " << c.value;
    }
}

TEST_F(RemoteConfigTest, AnUnreadableStoredCopyIsReplacedByTheDefaults) {
    // Written past the manager, whose cache SetUp has emptied, so the next Config() has to read
    // this text.
    CustomPlayerPrefs::SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{not json");
    EXPECT_EQ(RemoteConfigManager::Config(), RemoteConfigData{});
    // The defaults are also written back, not just returned.
    EXPECT_EQ(Stored(), RemoteConfigData{}.ToText());
}

// The holder starts from the stored copy and follows each accepted download; the heart timer
// reads it.
TEST_F(RemoteConfigTest, TheHolderStartsFromTheStoredCopyAndFollowsTheNotification) {
    // Saved and then dropped from the cache, so the holder can get 4 and 2.5 only from the store.
    RemoteConfigManager::Config(*RemoteConfigData::FromText(WithData(R"({"TimeGetHeart":2.5,"Rate_indexShow":4})")));
    RemoteConfigManager::ResetCache();

    Beatclash::Platform::Engine engine{Beatclash::Platform::EngineConfig{}};
    RemoteConfig::CreateIn(engine.Scenes().PersistentScene());
    VariableSystem::SetHeartRefillMinutesSource([] { return RemoteConfig::Current().TimeGetHeart; });
    ASSERT_TRUE(RemoteConfig::instance);
    EXPECT_EQ(RemoteConfig::Current().Rate_indexShow, 4);
    // The source gives minutes and the timer answers in seconds: 2.5 * 60 = 150.
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetHeart(), 150.0f);

    // Leaves out Rate_indexShow, so after the notification the holder must show the default 2
    // instead of 4.
    RemoteConfigManager::Config(*RemoteConfigData::FromText(WithData(R"({"TimeGetHeart":0.5})")));
    EXPECT_EQ(RemoteConfig::Current().Rate_indexShow, 4) << "the holder changes only at the notification";
    ZVNetWork::ConfigLoaded::Raise();
    EXPECT_EQ(RemoteConfig::Current().Rate_indexShow, 2);
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetHeart(), 30.0f);

    // A second holder is refused and removes itself; the first keeps the slot.
    RemoteConfig* first = RemoteConfig::instance.Get();
    RemoteConfig::CreateIn(engine.Scenes().PersistentScene());
    // Checked after a frame, so that the second holder's removal is shown not to empty the slot
    // either.
    engine.RunFrame();
    EXPECT_EQ(RemoteConfig::instance.Get(), first);
}
