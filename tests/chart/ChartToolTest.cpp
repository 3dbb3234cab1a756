// beatclash-chart as a program: the summary of check, its errors, and roundtrip.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    // Exit code of the tool, or -1 when it did not exit by itself, for example when a signal ended
    // it.
    int status;
    std::string out;
};

// Runs the tool with stdout captured and stderr folded into it.
ToolRun RunTool(const std::string& arguments) {
    // popen captures standard output alone, so the shell joins the error stream to it. The shell
    // also splits the arguments at blanks, so the paths given must hold none.
    const std::string command = std::string(BEATCLASH_CHART_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), got);
    // The pipe is read to its end before this call, so the tool is not cut off while writing.
    // pclose returns a wait status, not an exit code, hence the macros below.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ChartTool : public ::testing::Test {
 protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bc-charttool-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal.
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the tool opens the file.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

}  // namespace

TEST_F(ChartTool, CheckCountsEachSideByTheMustHitRule) {
    // Section one (mustHit true): lanes 0-3 are the player's, 4-7 the opponent's; section
    // two (false) the reverse. bpm 120 makes a sixteenth 125 ms: 125 holds, 124.9 does not.
    const std::string chart = Write("sides.json", R"({"song":{"speed":1.5,"bpm":120,"notes":[
    {"mustHitSection":true,"sectionNotes":[[0,0,0],[1,3,125],[2,4,0],[3,7,0],[4,5.7,0]]},
    {"mustHitSection":false,"sectionNotes":[[5,1,124.9],[6,2,0],[7,6,500]]}]}})");
    // Section one gives the player lanes 0 and 3 and the opponent 4, 7 and 5.7; section two gives
    // the opponent lanes 1 and 2 and the player lane 6. That makes 3 and 5. Lengths 125 and 500
    // are the two holds.
    const ToolRun run = RunTool("check " + chart);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, R"({"sections": 2, "playerNotes": 3, "opponentNotes": 5, "holds": 2, "bpm": 120, "speed": 1.5})"
                       "\n");
}

TEST_F(ChartTool, CheckReportsTheModelsErrorAndFails) {
    const std::string chart = Write("bad.json", R"({"song":{"notes":[null]}})");
    const ToolRun run = RunTool("check " + chart);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Song Root is null.\n");
    // A file that cannot be read ends with 1 like a bad chart, while an unknown command ends with
    // 2.
    EXPECT_EQ(RunTool("check " + (dir / "missing.json").string()).status, 1);
    EXPECT_EQ(RunTool("frobnicate x").status, 2);
}

TEST_F(ChartTool, RoundtripWritesTheCompactChartToAFileOrStandardOutput) {
    const std::string chart = Write("in.json",
                                    "{ \"song\": { \"notes\": [ {\"sectionNotes\": [[5.70, 1, 0, 9]]} ],\n"
                                    " \"bpm\": 90, \"unknown\": 1 } }\n");
    const std::string compact =
        R"({"song":{"player2":null,"player1":null,"speed":0,"needsVoices":false,"sectionLengths":null,"song":null,)"
        R"("notes":[{"mustHitSection":false,"typeOfSection":0,"lengthInSteps":0,"sectionNotes":[[5.70,1,0,9]]}],)"
        R"("bpm":90,"sections":0},"bpm":0,"sections":0,"notes":null})";
    const ToolRun toStdout = RunTool("roundtrip " + chart);
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, compact);
    // With a second path the chart goes to that file. An empty output here also means no message
    // went to the error stream, since RunTool joins the two.
    const ToolRun toFile = RunTool("roundtrip " + chart + " " + (dir / "out.json").string());
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    std::ifstream in(dir / "out.json", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), compact);
}
