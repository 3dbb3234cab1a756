/*
 * Hands lists of arguments to ParseCommandLine in-process and checks both halves of what comes
 * back: options, set only when the arguments are accepted, and error, the text explaining a
 * refusal. The first test covers accepted input: a line with many options at once, an empty line
 * that shows the defaults, and separate lines for the version and the skeleton viewer. The second
 * walks a table of refused lines and looks for a telling phrase in each error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Beatclash::App {
namespace {

// Taking a vector lets a test write its arguments as a brace list, with {} for none. The views
// point at string literals, so they stay valid after the call.
CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, ReadsEveryOption) {
    // Both spellings are covered: --seed=42 carries its value after an equals sign, the others
    // take the next argument. The "-" after --report has to be read as a value although it starts
    // with a dash.
    const auto r = Parse({"--headless",   "--fps",    "30",         "--seed=42", "--now",       "2024-02-29T23:59:30",
                          "--data-dir",   "d",        "--settings", "s.json",    "--assets",    "a",
                          "--play",       "tutorial", "--mode",     "story",     "--week",      "2",
                          "--difficulty", "hard",     "--chart",    "c.json",    "--autoplay",  "--no-die",
                          "--input",      "in.json",  "--report",   "-",         "--script",    "go.json",
                          "--screenshot", "out.png",  "--at",       "2.5",       "--log-level", "warning",
                          "--frame-log",  "f.txt"});
    // This must stop the test, because the next line dereferences the options.
    ASSERT_TRUE(r.options) << r.error;
    const CommandLineOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seed, 42u);
    using namespace std::chrono;
    // The expected time is local, with no time zone applied: midnight of 29 February plus 86,370
    // seconds.
    EXPECT_EQ(*o.now, Platform::LocalDateTime{local_days{year{2024} / February / 29}.time_since_epoch() + hours{23} +
                                              minutes{59} + seconds{30}});
    EXPECT_EQ(o.dataDir, "d");  // --data-dir keeps settings and journals there too
    EXPECT_EQ(o.configDir, "d");
    EXPECT_EQ(o.stateDir, "d");
    EXPECT_EQ(o.settings, "s.json");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.play, "tutorial");
    EXPECT_EQ(o.mode, PlayMode::Story);
    EXPECT_EQ(o.week, 2);
    EXPECT_EQ(o.difficulty, PlayDifficulty::Hard);
    EXPECT_EQ(o.chart, "c.json");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.noDie);
    EXPECT_EQ(o.input, "in.json");
    EXPECT_EQ(o.report, "-");
    EXPECT_EQ(o.script, "go.json");
    EXPECT_EQ(o.screenshot, "out.png");
    // 2.5 has an exact binary form, so comparing with == holds.
    EXPECT_EQ(o.at, 2.5);
    EXPECT_EQ(o.logLevel, Platform::LogLevel::Warning);
    EXPECT_EQ(o.frameLog, "f.txt");

    // With no --data-dir the settings and state folders differ from the data folder, unlike above,
    // where all three were "d".
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_FALSE(defaults.options->headless);
    EXPECT_EQ(defaults.options->fps, 60);
    EXPECT_EQ(defaults.options->mode, PlayMode::Free);
    EXPECT_EQ(defaults.options->difficulty, PlayDifficulty::Normal);
    EXPECT_FALSE(defaults.options->dataDir.empty());
    EXPECT_NE(defaults.options->configDir, defaults.options->dataDir);
    EXPECT_NE(defaults.options->stateDir, defaults.options->dataDir);

    const auto version = Parse({"--version"});
    ASSERT_TRUE(version.options) << version.error;
    EXPECT_TRUE(version.options->version);
    EXPECT_FALSE(Parse({"--version=1"}).options);

    const auto viewer = Parse({"--skeleton", "hero", "--animation", "idle"});
    ASSERT_TRUE(viewer.options) << viewer.error;
    EXPECT_EQ(viewer.options->skeleton, "hero");
    EXPECT_EQ(viewer.options->animation, "idle");
}

TEST(CommandLineTest, BadValuesAndMismatchedOptionsAreNamedInTheError) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // Each row is built to fail for one reason. The bad dates come with --headless because --now
    // without it is refused too, as a later row shows, and that error would name the wrong option.
    // Where a partner option is missing, the phrase is the partner's name: --at alone must mention
    // --screenshot.
    const Case cases[] = {
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "sixty"}, "--fps"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless", "--now", "2023-02-29T10:00:00"}, "--now"},  // not a leap year
        {{"--headless", "--now", "2024-01-01T10:00"}, "--now"},
        {{"--now", "2024-01-01T10:00:00"}, "--headless"},
        {{"--play", "x", "--mode", "arcade"}, "--mode"},
        {{"--play", "x", "--difficulty", "insane"}, "--difficulty"},
        {{"--difficulty", "hard"}, "--play"},
        {{"--autoplay"}, "--play"},
        {{"--play", "x", "--week", "1"}, "--mode story"},
        {{"--screenshot", "a.png"}, "--at"},
        {{"--at", "2"}, "--screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at"},
        {{"--screenshot", "a.png", "--at", "1e7"}, "--at"},  // hours of simulated frames
        {{"--screenshot", "a.png", "--at", "nan"}, "--at"},
        {{"--animation", "idle"}, "--skeleton"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--frame-log="}, "--frame-log"},
        {{"--catalogue", "--play", "x"}, "cannot be combined"},
        {{"--fullscreen"}, "--fullscreen"},
        {{"--script"}, "needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        // The checks don't stop the loop, so one run reports every failing row. front() needs a
        // non-empty list, which each row has.
        EXPECT_FALSE(r.options) << c.args.front();
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "error was: " << r.error;
    }
}

}  // namespace
}  // namespace Beatclash::App
