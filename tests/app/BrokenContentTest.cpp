// A game whose catalogue records cannot be read stops at start with a message naming the file,
// for the menus and for a battle started from the command line, instead of aborting later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Separates a normal exit from death by a signal, so the test can report a crash differently from
// a wrong exit code.
struct Outcome {
    bool exitedNormally;
    int exitCode;
    std::string errors;
};

Outcome RunWithContent(const fs::path& assets, const std::string& name, const std::string& arguments) {
    // Both cases share this folder and its data folder; only the error file is named after the
    // case.
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "broken-content";
    const fs::path errFile = dir / (name + ".err");
    const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --assets " +
                                assets.string() + " --data-dir " + (dir / "data").string() + " " + arguments + " 2> " +
                                errFile.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WEXITSTATUS has a meaning only when WIFEXITED holds, hence the check before it. The -1 can't
    // be confused with a real exit status, which lies between 0 and 255.
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

TEST(BrokenContentTest, AnUnreadableSongListStopsTheStartWithItsFileNamed) {
    const fs::path assets = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "broken-content" / "assets";
    // This also creates broken-content itself, which the shell needs before it can open the .err
    // file there.
    fs::create_directories(assets / "SourceData" / "Song");
    // The array and the object are left open, so the text is not valid JSON. The temporary stream
    // closes the file at the end of the statement, before the game starts.
    std::ofstream(assets / "SourceData" / "Song" / "DataSongs.json") << R"({"listSongConfig": [)";

    struct Case {
        const char* name;
        const char* arguments;
    };
    const Case cases[] = {{"menus", "--screenshot out.png --at 1"},
                          {"battle", "--play tutorial --autoplay --report -"}};
    for (const Case& c : cases) {
        const Outcome run = RunWithContent(assets, c.name, c.arguments);
        EXPECT_TRUE(run.exitedNormally) << c.name << " was killed by a signal:\n" << run.errors;
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.errors.find("SourceData/Song/DataSongs.json"), std::string::npos) << c.name << ":\n"
                                                                                        << run.errors;
    }
}

}  // namespace
