// Runs the built game headless with small automation scripts and checks the exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Starts the game through the shell with a script written to disk, and hands back its exit code
// together with everything it printed to the error stream. The tests tell three endings apart: 0
// for a script that ran through, 1 for a step that failed, and 2 for a script that was refused.
// Runs within one test case share a data folder, while the script and error files are named per
// run.
struct GameRun {
    int exitCode;
    std::string errors;
};

// Each test case has a data folder of its own: cases run in parallel, and one game at a
// time may use a data folder.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// `name` must differ between the runs of this program, since it alone names the script and error
// files. The data folder is not emptied first, so values stored by an earlier run may still be
// there.
GameRun RunGame(const std::string& name, const std::string& script) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "automation";
    fs::create_directories(dir);
    const fs::path scriptFile = dir / (name + ".json");
    const fs::path errFile = dir / (name + ".err");
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before the game is started.
    std::ofstream(scriptFile) << script;
    const std::string command =
        std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --now 2024-05-01T12:00:00" + " --data-dir " +
        (dir / ("data-" + TestName())).string() + " --script " + scriptFile.string() + " 2> " + errFile.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A process that did not exit by itself has no exit code. It gives -1, which no real exit code
    // can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

TEST(AutomationRunTest, AFailedExpectationPrintsTheStepAndExitsOne) {
    // The missing panel counts as hidden, so step 2 passes and step 3, which wants the same panel
    // visible, is the one that fails. The closing quit is not reached, or the code would be 0.
    const GameRun run = RunGame("failing", R"({"steps": [{"wait": 0.5}, {"expectHidden": "SceneBegin/NoSuchPanel"},
                                                   {"expectVisible": "SceneBegin/NoSuchPanel"}, {"quit": true}]})");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("step 3 failed"), std::string::npos) << run.errors;
    // The failed step is echoed as compact JSON, without the space that the script has after the
    // colon.
    EXPECT_NE(run.errors.find(R"({"expectVisible":"SceneBegin/NoSuchPanel"})"), std::string::npos) << run.errors;
}

TEST(AutomationRunTest, AScriptThatReachesItsEndExitsZeroAndABrokenOneIsRefused) {
    // This script has no quit step: running out of steps is enough to end the game with 0.
    EXPECT_EQ(
        RunGame("passing", R"({"steps": [{"wait": 1}, {"key": "Left", "down": true}, {"key": "Left", "down": false},
                                            {"expectHidden": "SceneBegin/NoSuchPanel"}]})")
            .exitCode,
        0);
    // A wait given as text is refused with code 2, which keeps a malformed script distinct from a
    // failed expectation.
    const GameRun broken = RunGame("broken", R"({"steps": [{"wait": "soon"}]})");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.errors.find("\"wait\" wants seconds"), std::string::npos) << broken.errors;
}

TEST(AutomationRunTest, StoredSettingsAreWrittenAndCheckedByKindAndValue) {
    EXPECT_EQ(RunGame("store", R"({"steps": [{"store": {"key": "AutomationCoins", "int": 250}},
                                          {"store": {"key": "AutomationName", "string": "night"}},
                                          {"wait": 0.1},
                                          {"expectStore": {"key": "AutomationCoins", "int": 250}},
                                          {"expectStore": {"key": "AutomationName", "string": "night"}}]})")
                  .exitCode,
              0);
    // Each run stores 250 again before checking it, so the outcome does not depend on what the run
    // before left in the shared data folder.
    const GameRun wrongValue = RunGame("store-value", R"({"steps": [{"store": {"key": "AutomationCoins", "int": 250}},
                                                            {"expectStore": {"key": "AutomationCoins", "int": 251}}]})");
    EXPECT_EQ(wrongValue.exitCode, 1);
    EXPECT_NE(wrongValue.errors.find("the stored value is 250"), std::string::npos) << wrongValue.errors;
    // The number 250 and the text "250" must not compare equal: the kind is part of the check.
    const GameRun wrongKind = RunGame("store-kind", R"({"steps": [{"store": {"key": "AutomationCoins", "int": 250}},
                                                           {"expectStore": {"key": "AutomationCoins", "string": "250"}}]})");
    EXPECT_EQ(wrongKind.exitCode, 1);
}

}  // namespace
