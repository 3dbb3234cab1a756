/*
 * Runs a headless engine with a frame log attached and checks the log twice: first the records it
 * still holds in memory, then the text file, read back once the inner block has ended and
 * destroyed the log. Four frames are driven by hand so that scene loads and the one requested draw
 * fall on known frames. A second test opens the log on a path that cannot be written and expects
 * frames to run with nothing recorded.
 */
#include "engine/display/FrameLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace Beatclash::Platform {
namespace {

// A file that cannot be opened gives an empty list, so a missing log shows up as a wrong row count
// in the caller.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FrameLogTest, RecordsEveryFrameWithItsSceneAndTheFrameThatLoadedTheNext) {
    const auto file = std::filesystem::temp_directory_path() / "beatclash-frame-log-test.txt";
    Engine engine({.headless = true, .fps = 60});
    engine.Scenes().RegisterScene(0, "First", [](Scene& s) { s.CreateObject("a"); });
    engine.Scenes().RegisterScene(1, "Second", [](Scene& s) { s.CreateObject("b"); });
    {
        FrameLog log(engine, file);
        ASSERT_TRUE(log.IsOpen());
        std::uint64_t presented = 0;
        // The count goes from 0 to 1 in frame 4, the one frame that draws, and the log reads it
        // through the callback below to mark that frame as shown.
        const int present = engine.AddHook(FrameHook::Draw, [&presented] { ++presented; });
        log.SetShownFrameCounter([&presented] { return presented; });
        engine.Scenes().LoadScene(0);
        engine.RunFrame();  // no scene yet; First is built at its end
        engine.RunFrame();
        engine.Scenes().LoadScene(1);
        engine.RunFrame();  // still First; Second is built at its end
        engine.RequestDraw();
        engine.RunFrame();

        const auto& frames = log.Pending();
        ASSERT_EQ(frames.size(), 4u);
        // -1 stands for no scene. Each entry is the scene the frame ran with, so frame 1 has -1
        // and still counts as changed, because First is built at its end.
        const int scenes[] = {-1, 0, 0, 1};
        const bool changed[] = {true, false, true, false};
        const bool shown[] = {false, false, false, true};  // headless, only the frame asked to draw
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const FrameLog::Frame& f = frames[i];
            EXPECT_EQ(f.number, i + 1);
            EXPECT_EQ(f.scene, scenes[i]) << "frame " << f.number;
            EXPECT_EQ(f.sceneChanged, changed[i]) << "frame " << f.number;
            EXPECT_EQ(f.shown, shown[i]) << "frame " << f.number;
            for (float part : {f.inputMs, f.updateMs, f.timersMs, f.drawMs, f.endMs}) EXPECT_GE(part, 0.0f);
            // The steps are consecutive pieces of the frame.
            EXPECT_LE(f.inputMs + f.updateMs + f.timersMs + f.drawMs + f.endMs, f.totalMs + 0.01f);
            if (i > 0) {
                EXPECT_GE(f.startMs, frames[i - 1].startMs + frames[i - 1].totalMs);
            }
        }
        // The hook refers to a local of this block while the engine lives on, so it has to go
        // before the block ends.
        engine.RemoveHook(present);
    }
    // Gone with the log: a header, then one line per frame naming its scene.
    const std::vector<std::string> lines = Lines(file);
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] != '#' && line.rfind("frame ", 0) != 0) rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 4u);
    const char* names[] = {"-", "First", "First", "Second"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::istringstream row(rows[i]);
        // Fields are split at white space, which works because the scene names used here are
        // single words.
        std::string number, scene;
        row >> number >> scene;
        EXPECT_EQ(number, std::to_string(i + 1));
        EXPECT_EQ(scene, names[i]);
    }
    std::filesystem::remove(file);
}

TEST(FrameLogTest, AFileThatCannotBeWrittenRecordsNothing) {
    Engine engine({.headless = true, .fps = 60});
    FrameLog log(engine, "/nonexistent-folder/frames.txt");
    EXPECT_FALSE(log.IsOpen());
    engine.RunFrame();
    EXPECT_TRUE(log.Pending().empty());
}

}  // namespace
}  // namespace Beatclash::Platform
