// A data folder that cannot be made: the player is told progress cannot be saved, and a
// headless run that reports or follows a script stops with exit 1 and the reason, instead of
// ending 0 with nothing kept.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/DataFolderCheck.h"
#include "app/SaveProblemNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace Beatclash;

TEST(DataFolderCheck, AHeadlessReportOrScriptRunStopsWithTheReason) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "data-folder-check";
    // A report.json left by an earlier run would fail the last check in the loop.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Being a regular file, it makes a folder beneath it impossible to create. Each temporary
    // stream closes at the end of its statement, so the contents are written before the game
    // starts.
    std::ofstream(dir / "a-file") << "not a folder\n";
    std::ofstream(dir / "script.json") << R"({"steps": [{"wait": 1}]})";
    struct Case {
        std::string dataDir;
        const char* reason;
    };
    // Both failures come from the path itself and not from permissions, so they also occur for
    // root. A 300-character name exceeds the usual limit of 255 bytes.
    const Case folders[] = {
        {(dir / "a-file" / "data").string(), "Not a directory"},
        {(dir / std::string(300, 'x')).string(), "File name too long"},
    };
    // One run asks for a report and the other follows a script; with two folders that makes four
    // launches.
    const std::string runs[] = {"--play midnight --autoplay --report " + (dir / "report.json").string(),
                                "--script " + (dir / "script.json").string()};
    for (const Case& folder : folders) {
        for (const std::string& run : runs) {
            // The shell splits this line at spaces, so the build path must contain none. "2>"
            // empties errors.txt on every launch, so each read sees one run's messages.
            const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                        "/src/app/beatclash --headless --data-dir " + folder.dataDir + " " + run +
                                        " > /dev/null 2> " + (dir / "errors.txt").string();
            const int status = std::system(command.c_str());
            std::ifstream in(dir / "errors.txt");
            const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The exit code below has a meaning only if the process ended normally.
            ASSERT_TRUE(WIFEXITED(status)) << run;
            EXPECT_EQ(WEXITSTATUS(status), 1) << run << "\n" << errors;
            EXPECT_NE(
                errors.find("beatclash: the data folder " + folder.dataDir + " cannot be created: " + folder.reason),
                std::string::npos)
                << run << "\n"
                << errors;
            EXPECT_FALSE(fs::exists(dir / "report.json")) << "no report of a run whose results were not kept";
        }
    }
}

TEST(DataFolderCheck, ThePlayerSeesWhyProgressCannotBeSaved) {
    // The store is declared before the engine, so it is destroyed after it and outlives the notice
    // created from it.
    auto store = Platform::Store::OpenUnsaved(App::DataFolderProblemText("Permission denied"));
    Platform::Engine engine;
    App::SaveProblemNotice::CreateIn(engine.Scenes().PersistentScene(), *store);
    // One frame runs before the notice is looked up and its state read.
    engine.RunFrame();
    Platform::GameObject* strip = engine.Scenes().PersistentScene().Find("saveProblemNotice/imgSaveProblem");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    Platform::GameObject* label =
        engine.Scenes().PersistentScene().Find("saveProblemNotice/imgSaveProblem/txtSaveProblem");
    ASSERT_NE(label, nullptr);
    // The reason went in as "Permission denied" and is shown in lower case inside the sentence.
    EXPECT_EQ(label->GetComponent<Platform::Text>()->GetText(),
              "Progress cannot be saved: the data folder cannot be created (permission denied).");
}

}  // namespace
