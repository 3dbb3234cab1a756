// The real game in a real window, on an X server of the test's own, with SDL's dummy audio
// driver (or no sound device at all): a replay gives the report it gives headless, pause and
// continue resume the song where it stood (by an automation script and by real X key events),
// and F11 with no window manager keeps the whole picture on screen. Nothing here depends on
// the machine's speed: waits are for things the game shows, or for the song to play out.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "XServer.h"

namespace {

namespace fs = std::filesystem;
using WindowedTest::XServer;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "windowed-test" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::string Game() { return (fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash").string(); }

// Runs the game to its end; a hung game is ended after five minutes and fails the test.
int RunGame(const std::string& environment, const std::string& args, const fs::path& log) {
    const std::string command = environment + " timeout 300 " + Game() + " " + args + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Starts the game in the background; its process id, to end it by.
pid_t Spawn(const std::string& environment, const std::string& args, const fs::path& log) {
    const std::string command =
        "exec env " + environment + " timeout 300 " + Game() + " " + args + " >" + log.string() + " 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// Waits for a file the game's script writes; the game is the clock, so the limit only
// catches a game that never gets there.
bool WaitForFile(const fs::path& file, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

#define NEED_X(server)                                                                             \
    if ((server).Display().empty()) GTEST_SKIP() << "no X server could start: " << (server).Why(); \
    static_assert(true)

// A chart of taps for both sides and a replay of 15 ms taps around the player's, early, late
// and past the miss line, one at a time; 2.0 is fast enough that a frame matters.
struct Fixture {
    std::string chart, replay;
};
Fixture MakeReplay(unsigned seed) {
    std::mt19937 random(seed);
    nlohmann::json player = nlohmann::json::array(), opponent = nlohmann::json::array(),
                   events = nlohmann::json::array();
    double t = 800.0, lastUp = 0.0;
    for (int i = 0; i < 24; ++i) {
        t += std::uniform_real_distribution<double>(150.0, 420.0)(random);
        const int lane = std::uniform_int_distribution<int>(0, 3)(random);
        player.push_back({std::round(t), lane, 0});
        if (i % 3 == 0) opponent.push_back({std::round(t) + 60, lane, 0});
        const double at = t + std::uniform_real_distribution<double>(-120.0, 110.0)(random);
        if (at < lastUp + 10.0) continue;
        events.push_back({{"t", at}, {"lane", lane}, {"down", true}});
        events.push_back({{"t", at + 15.0}, {"lane", lane}, {"down", false}});
        lastUp = at + 15.0;
    }
    const nlohmann::json chart = {
        {"song",
         {{"song", "windowed"},
          {"bpm", 120},
          {"speed", 2.0},
          {"notes",
           {{{"mustHitSection", true}, {"sectionNotes", player}, {"lengthInSteps", 16}},
            {{"mustHitSection", false}, {"sectionNotes", opponent}, {"lengthInSteps", 16}}}}}}};
    return {chart.dump(), nlohmann::json{{"events", events}}.dump()};
}

// What a player is scored: both sides' counters, health and the result.
nlohmann::json Scored(const nlohmann::json& report) {
    return {{"result", report.value("result", "")},
            {"player", report.value("player", nlohmann::json())},
            {"opponent", report.value("opponent", nlohmann::json())},
            {"health", report.value("health", 0.0)}};
}

// A song of the player's own: twelve seconds of tone at 44.1 kHz (streamed, resampled), and
// a chart of a tap every half second from 1 s to 10.5 s.
constexpr int OWN_SONG_NOTES = 20;
void MakeOwnSong(const fs::path& dataDir) {
    const fs::path folder = dataDir / "songs" / "tone song";
    fs::create_directories(folder);
    fs::copy_file(fs::path(BEATCLASH_BINARY_DIR) / "tests/engine/audio/fixtures/audio/long44k.ogg",
                  folder / "Inst.ogg");
    nlohmann::json notes = nlohmann::json::array();
    for (int i = 0; i < OWN_SONG_NOTES; ++i) notes.push_back({1000 + 500 * i, i % 4, 0});
    // A replay that taps every note on time, 15 ms each: unlike automatic play it is judged
    // at its own times, so a slow frame on a loaded machine changes nothing.
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < OWN_SONG_NOTES; ++i) {
        events.push_back({{"t", 1000 + 500 * i}, {"lane", i % 4}, {"down", true}});
        events.push_back({{"t", 1015 + 500 * i}, {"lane", i % 4}, {"down", false}});
    }
    Write(dataDir / "taps.json", nlohmann::json{{"events", events}}.dump());
    Write(folder / "normal.json",
          nlohmann::json{{"song",
                          {{"song", "tone song"},
                           {"bpm", 120},
                           {"speed", 1.5},
                           {"notes", {{{"mustHitSection", true}, {"sectionNotes", notes}, {"lengthInSteps", 16}}}}}}}
              .dump());
}

const char* SOUND_DEVICES[] = {"SDL_AUDIODRIVER=dummy", "SDL_AUDIODRIVER=no-such-driver"};

}  // namespace

// The same replay gives the same score windowed, at a frame cap of 30, 60 or 144, as it does
// headless at 1000 fps.
class WindowedReplay : public testing::TestWithParam<int> {};

TEST_P(WindowedReplay, GivesTheHeadlessReport) {
    XServer x(1280, 1024);
    NEED_X(x);
    const int fps = GetParam();
    const fs::path dir = Scratch("replay-" + std::to_string(fps));
    const Fixture f = MakeReplay(7);
    Write(dir / "chart.json", f.chart);
    Write(dir / "replay.json", f.replay);
    const std::string args =
        "--play windowed --chart " + (dir / "chart.json").string() + " --input " + (dir / "replay.json").string();
    ASSERT_EQ(RunGame("",
                      "--headless --fps 1000 --data-dir " + (dir / "h").string() + " " + args + " --report " +
                          (dir / "headless.json").string(),
                      dir / "headless.log"),
              0);
    ASSERT_EQ(RunGame("DISPLAY=" + x.Display(),
                      "--fps " + std::to_string(fps) + " --data-dir " + (dir / "w").string() + " " + args +
                          " --report " + (dir / "windowed.json").string(),
                      dir / "windowed.log"),
              0)
        << "see " << (dir / "windowed.log");
    const nlohmann::json headless = Read(dir / "headless.json"), windowed = Read(dir / "windowed.json");
    ASSERT_GT(headless["player"].value("hitNotes", 0), 10) << "the replay hits most notes";
    EXPECT_EQ(Scored(windowed), Scored(headless)) << fps << " fps";
}

INSTANTIATE_TEST_SUITE_P(FrameCaps, WindowedReplay, testing::Values(30, 60, 144));

// Pause and Continue in the middle of a song of the player's own, by an automation script:
// the song goes on where it stood, so every note of a replay that taps them all still hits and the battle
// ends at the song's end, as it does headless without a pause.
class WindowedPause : public testing::TestWithParam<const char*> {};

TEST_P(WindowedPause, ContinueResumesTheSongInPlace) {
    XServer x(720, 1280);
    NEED_X(x);
    const std::string device = GetParam();
    const fs::path dir = Scratch(device.find("dummy") != std::string::npos ? "pause-dummy" : "pause-none");
    MakeOwnSong(dir / "h");
    MakeOwnSong(dir / "w");
    ASSERT_EQ(RunGame("",
                      "--headless --data-dir " + (dir / "h").string() + " --play 'tone song' --input " +
                          (dir / "h" / "taps.json").string() + " --report " + (dir / "headless.json").string(),
                      dir / "headless.log"),
              0);
    Write(dir / "script.json", R"({"steps": [
        {"waitVisible": "**/btnPause", "timeout": 120}, {"wait": 3},
        {"key": "Escape", "down": true}, {"key": "Escape", "down": false},
        {"waitVisible": "**/btnContinue", "timeout": 30}, {"wait": 2},
        {"click": "**/btnContinue"}, {"wait": 120}]})");
    ASSERT_EQ(RunGame("DISPLAY=" + x.Display() + " " + device,
                      "--data-dir " + (dir / "w").string() + " --play 'tone song' --input " +
                          (dir / "w" / "taps.json").string() + " --script " + (dir / "script.json").string() +
                          " --report " + (dir / "windowed.json").string(),
                      dir / "windowed.log"),
              0)
        << "see " << (dir / "windowed.log");
    const nlohmann::json headless = Read(dir / "headless.json"), windowed = Read(dir / "windowed.json");
    EXPECT_EQ(windowed.value("result", ""), "win");
    EXPECT_EQ(windowed["player"].value("hitNotes", -1), OWN_SONG_NOTES) << "no note skipped by the pause";
    EXPECT_EQ(windowed["player"].value("missedHits", -1), 0);
    EXPECT_NEAR(windowed.value("songClockMs", 0.0), headless.value("songClockMs", 0.0), 100.0)
        << "the battle ends with the song, no earlier and no later";
}

INSTANTIATE_TEST_SUITE_P(SoundDevices, WindowedPause, testing::ValuesIn(SOUND_DEVICES));

// The same with real X key events: Escape pauses, and Escape on the pause panel continues.
TEST(WindowedXEvents, EscapePausesAndEscapeAgainContinuesInPlace) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    XServer x(720, 1280);
    NEED_X(x);
    const fs::path dir = Scratch("xdotool-pause");
    MakeOwnSong(dir / "h");
    MakeOwnSong(dir / "w");
    ASSERT_EQ(RunGame("",
                      "--headless --data-dir " + (dir / "h").string() + " --play 'tone song' --input " +
                          (dir / "h" / "taps.json").string() + " --report " + (dir / "headless.json").string(),
                      dir / "headless.log"),
              0);
    // The script only says when the song plays and when the panel is up; the keys come from X.
    const fs::path playing = dir / "playing.json", paused = dir / "paused.json";
    Write(dir / "script.json", R"({"steps": [
        {"waitVisible": "**/btnPause", "timeout": 120}, {"wait": 3}, {"dump": ")" +
                                   playing.string() + R"("},
        {"waitVisible": "**/btnContinue", "timeout": 60}, {"dump": ")" +
                                   paused.string() + R"("}, {"wait": 120}]})");
    const std::string display = "DISPLAY=" + x.Display();
    int exitCode = -1;
    std::thread game([&] {
        exitCode = RunGame(display + " SDL_AUDIODRIVER=dummy",
                           "--data-dir " + (dir / "w").string() + " --play 'tone song' --input " +
                               (dir / "w" / "taps.json").string() + " --script " + (dir / "script.json").string() +
                               " --report " + (dir / "windowed.json").string(),
                           dir / "windowed.log");
    });
    const bool songPlays = WaitForFile(playing);
    const std::string window = Output(display + " xdotool search --sync --onlyvisible --name . 2>/dev/null | head -1");
    if (songPlays) std::system((display + " xdotool key --window " + window + " Escape").c_str());
    const bool panelUp = songPlays && WaitForFile(paused, std::chrono::seconds(30));
    // Escape held a while on the panel, as a person presses it.
    if (panelUp)
        std::system(
            (display + " xdotool keydown --window " + window + " Escape sleep 0.1 keyup --window " + window + " Escape")
                .c_str());
    game.join();
    ASSERT_TRUE(songPlays) << "the song began; see " << (dir / "windowed.log");
    ASSERT_TRUE(panelUp) << "Escape opened the pause panel";
    EXPECT_EQ(exitCode, 0) << "see " << (dir / "windowed.log");
    const nlohmann::json headless = Read(dir / "headless.json"), windowed = Read(dir / "windowed.json");
    EXPECT_EQ(windowed.value("result", ""), "win") << "Escape on the panel continued the song";
    EXPECT_EQ(windowed["player"].value("hitNotes", -1), OWN_SONG_NOTES);
    EXPECT_EQ(windowed["player"].value("missedHits", -1), 0);
    EXPECT_NEAR(windowed.value("songClockMs", 0.0), headless.value("songClockMs", 0.0), 100.0);
}

// F11 on an X server with no window manager: the window covers the screen and the frame the
// game draws fits inside it (it used to stay 506x901 while the game drew for 1280x1024).
TEST(WindowedXEvents, F11WithoutAWindowManagerKeepsTheWholePictureOnScreen) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    XServer x(1280, 1024);
    NEED_X(x);
    const fs::path dir = Scratch("f11");
    MakeOwnSong(dir / "data");
    const fs::path shown = dir / "shown.json";
    Write(dir / "script.json", R"({"steps": [{"waitVisible": "**/btnPause", "timeout": 120}, {"dump": ")" +
                                   shown.string() + R"("}, {"wait": 600}]})");
    const std::string display = "DISPLAY=" + x.Display();
    const pid_t game = Spawn(
        display + " SDL_AUDIODRIVER=dummy",
        "--data-dir " + (dir / "data").string() + " --play 'tone song' --script " + (dir / "script.json").string(),
        dir / "game.log");
    const bool up = WaitForFile(shown);
    const std::string window = Output(display + " xdotool search --sync --onlyvisible --name . 2>/dev/null | head -1");
    auto geometry = [&] { return Output(display + " xdotool getwindowgeometry --shell " + window); };
    const std::string before = geometry();
    std::string after = before;
    if (up) {
        std::system((display + " xdotool key --window " + window + " F11").c_str());
        for (int i = 0; i < 200 && after == before; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            after = geometry();
        }
    }
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(up) << "the battle came up; see " << (dir / "game.log");
    EXPECT_NE(after.find("WIDTH=1280"), std::string::npos) << before << " -> " << after;
    EXPECT_NE(after.find("HEIGHT=1024"), std::string::npos) << after;
    EXPECT_NE((after + "\n").find("X=0\n"), std::string::npos) << after;
    EXPECT_NE((after + "\n").find("Y=0\n"), std::string::npos) << after;
}
