// The analytics journal: one JSON line per call with its fields, numbers in the C form,
// rotation past the size limit, a failed write logged once, and the readiness answer that
// arrives on another thread.
#include "sdk/AnalyticsJsonLines.h"

#include "base/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Beatclash::Platform;
namespace fs = std::filesystem;

namespace {

// Drives the journal through the analytics and attribution services that write to it, then reads
// the files back, as exact text or as parsed records. Each test builds the journal before the
// services made from it, so the services are destroyed first. Fixed takes the place of the clock,
// which makes a line's text and length repeatable. Nothing is shared between tests but the process
// itself, so changes to the locale or the log listeners are undone inside the test that made them.
class AnalyticsJournalTest : public ::testing::Test {
 protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the test's name keeps the tests of
        // one run apart.
        dir = fs::temp_directory_path() / ("bc-journal-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removed but not created: a test that reads its lines back also relies on the journal to
        // make the folder.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<nlohmann::ordered_json> Lines(const fs::path& file) {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(file);
        // parse throws on text that is not whole JSON, so a line cut short fails the test here. A
        // missing file gives an empty list.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    static std::string Fixed() { return "2024-05-01T12:00:00.000"; }

    fs::path dir;
};

}  // namespace

TEST_F(AnalyticsJournalTest, EachCallIsOneLineWithTheServiceKindNameAndParameters) {
    AnalyticsJournal journal(dir, AnalyticsJournal::DEFAULT_MAX_BYTES, &Fixed);
    AnalyticsJsonLines analytics(journal);
    AttributionJsonLines attribution(journal);
    // Building a service is enough to make it the current one; the test makes no call for it.
    EXPECT_EQ(AnalyticsSdk::Current(), &analytics);
    EXPECT_EQ(AttributionSdk::Current(), &attribution);

    // A locale with a decimal comma, if the machine has one, must not reach the file.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text that previous points
    // to.
    const std::string saved = previous ? previous : "C";
    // Without that locale the call returns null and changes nothing, and the test goes on with the
    // old one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const AnalyticsParameter params[] = {{"level", std::string("bopeebo")}, {"value", 83.5}};
    analytics.LogEvent("level_win", params);
    analytics.LogEvent("reward_1");
    analytics.SetUserProperty("total_earn", "1250");
    attribution.SendEvent("af_reward_1", nullptr);
    attribution.LogAdRevenue("HouseNetwork", AttributionMediationNetwork::Mediation, 0.0125, "USD",
                             {{"ad_type", "INTER"}});
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());

    std::ifstream in(journal.File());
    std::vector<std::string> text;
    for (std::string line; std::getline(in, line);) text.push_back(line);
    // Compared as text and not as parsed JSON, so the order of the members and the form of the
    // numbers count too: 83.5, not 83,5. A call without parameters still writes an empty params
    // object.
    const std::vector<std::string> want = {
        R"({"t":"2024-05-01T12:00:00.000","sdk":"analytics","kind":"event","name":"level_win","params":{"level":"bopeebo","value":83.5}})",
        R"({"t":"2024-05-01T12:00:00.000","sdk":"analytics","kind":"event","name":"reward_1","params":{}})",
        R"({"t":"2024-05-01T12:00:00.000","sdk":"analytics","kind":"user_property","name":"total_earn","params":{"value":"1250"}})",
        R"({"t":"2024-05-01T12:00:00.000","sdk":"attribution","kind":"event","name":"af_reward_1","params":{}})",
        R"({"t":"2024-05-01T12:00:00.000","sdk":"attribution","kind":"ad_revenue","name":"HouseNetwork","params":{"network":"HouseNetwork","mediation":3,"revenue":0.0125,"currency":"USD","extra":{"ad_type":"INTER"}}})",
    };
    EXPECT_EQ(text, want);
}

TEST_F(AnalyticsJournalTest, PastTheLimitTheFileMovesAsideAndANewOneStarts) {
    // A line here takes about 107 bytes, so at most nine fit in 1000. With files filled that far,
    // 0 to 8, 9 to 17 and 18 to 26 take one file each, and 27 to 29 stay in the current one.
    AnalyticsJournal journal(dir, 1000, &Fixed);
    AnalyticsJsonLines analytics(journal);
    for (int i = 0; i < 30; ++i) analytics.SetUserProperty("n", std::to_string(i));
    const auto current = Lines(journal.File());
    const auto rotated = Lines(dir / AnalyticsJournal::ROTATED_FILE_NAME);
    // ASSERT and not EXPECT, since front() and back() below are undefined on an empty list.
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_LE(fs::file_size(journal.File()), 1000u);
    EXPECT_LE(fs::file_size(dir / AnalyticsJournal::ROTATED_FILE_NAME), 1000u);
    // No line is lost or cut between the two newest files.
    EXPECT_EQ(current.back()["params"]["value"], "29");
    const int firstCurrent = std::stoi(current.front()["params"]["value"].get<std::string>());
    // The two files must join without a gap: if the current one starts at 27, the rotated one ends
    // at 26.
    EXPECT_EQ(std::stoi(rotated.back()["params"]["value"].get<std::string>()), firstCurrent - 1);
}

TEST_F(AnalyticsJournalTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    fs::create_directories(dir);
    // This makes opening fail for every user, while a read-only file would not stop root.
    fs::create_directories(dir / AnalyticsJournal::FILE_NAME);  // a folder where the file belongs
    std::vector<std::string> warnings;
    const int listener = AddLogListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning && text.find("Analytics") != std::string_view::npos) warnings.emplace_back(text);
    });
    AnalyticsJournal journal(dir, AnalyticsJournal::DEFAULT_MAX_BYTES, &Fixed);
    AnalyticsJsonLines analytics(journal);
    // Five failing calls, so a warning per call would give five entries instead of one.
    for (int i = 0; i < 5; ++i) analytics.LogEvent("level_start");
    RemoveLogListener(listener);
    EXPECT_TRUE(journal.HasFailed());
    EXPECT_EQ(journal.LinesWritten(), 0);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnalyticsJournalTest, TheReadinessAnswerArrivesOnAnotherThread) {
    AnalyticsJournal journal(dir, AnalyticsJournal::DEFAULT_MAX_BYTES, &Fixed);
    for (bool unavailable : {false, true}) {
        AnalyticsJsonLines analytics(journal, unavailable);
        // A default id equals that of no running thread, so the check on answeredOn would pass
        // even without an answer; the check on status has to back it up.
        std::thread::id answeredOn;
        int status = -1;
        analytics.CheckAndFixDependenciesAsync([&](int s) {
            answeredOn = std::this_thread::get_id();
            status = s;
        });
        // The callback writes to this block's locals, so they may be read, and may go out of
        // scope, only after this wait.
        analytics.WaitForAnswers();
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(status, unavailable ? AnalyticsSdk::STATUS_UNAVAILABLE : AnalyticsSdk::STATUS_AVAILABLE);
    }
}
