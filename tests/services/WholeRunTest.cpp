// One whole run of the real game, headless, against the reference server on a free loopback
// port: it downloads and applies its configuration, sends its notification, reads the
// more-games list, wins a song by autoplay, and writes the battle's events to its journal.
#include "NetTestSupport.h"

#include <cstdlib>
#include <sys/wait.h>

using namespace ServicesTest;

namespace {

std::vector<nlohmann::json> JournalLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

const nlohmann::json* Find(const std::vector<nlohmann::json>& lines, const std::string& sdk, const std::string& name) {
    for (const auto& line : lines) {
        if (line["sdk"] == sdk && line["name"] == name) return &line;
    }
    return nullptr;
}

}  // namespace

TEST_F(NetFixture, AHeadlessRunAgainstTheReferenceServerWinsASongAndReportsIt) {
    WriteFile(dir / "server/config/RELEASED.json",
              R"({"code":"200","msg":"ok","data":{"TimeGetHeart":3,"Push_Adr_nameGame":"Drum Rally",)"
              R"("Push_Adr_linkGame":"https://store.example/details?id=org.example.drums"}})");
    WriteFile(dir / "server/more_game/files/android.xml",
              "<moregames><app><link>https://store.example/details?id=org.example.drums</link>"
              "<icon>{{base}}/icons/none.png</icon><name>Drum Rally</name></app></moregames>");
    StartServer();
    nlohmann::json settings = SettingsFor();
    settings["moreGamesUrl"] = server->BaseUrl();
    WriteFile(dir / "settings.json", settings.dump());
    WriteFile(dir / "script.json", R"({"steps": [
      {"wait": 112},
      {"expectVisible": "SceneGameplay/uiGameplayManager/panelWin/panelLuckyCoin"},
      {"quit": true}]})");
    const fs::path data = dir / "game";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --now 2024-05-01T12:00:00 --play lanterns --autoplay" +
                                " --data-dir " + data.string() + " --settings " + (dir / "settings.json").string() +
                                " --script " + (dir / "script.json").string() + " > " + (dir / "out.txt").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(dir / "out.txt").rdbuf();

    // The server saw the three requests, the key matched where it is due, the record was right.
    const auto config = Requests(Beatclash::Server::ReferenceServer::CONFIG_PATH);
    ASSERT_EQ(config.size(), 1u);
    EXPECT_TRUE(config[0]["keyMatched"]);
    EXPECT_EQ(config[0]["rawQuery"], std::string("player_id=") + DEVICE_ID + "&environment=RELEASED");
    const auto user = Requests(Beatclash::Server::ReferenceServer::USER_PATH);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]["check"], "ok");
    EXPECT_EQ(Requests(Beatclash::Server::ReferenceServer::MORE_GAMES_PATH).size(), 1u);

    // The configuration was stored under its key.
    {
        auto saved = Beatclash::Platform::Store::Open(data / "store.sqlite3");
        ASSERT_TRUE(saved);
        CustomPlayerPrefs::AttachStore(*saved);
        RemoteConfigManager::ResetCache();
        EXPECT_FLOAT_EQ(RemoteConfigManager::Config().data.TimeGetHeart, 3.0f);
        EXPECT_EQ(RemoteConfigManager::Config().data.Push_Adr_nameGame, "Drum Rally");
        RemoteConfigManager::ResetCache();
        CustomPlayerPrefs::AttachStore(*store);
    }

    // The journal: the battle's start and win with the song's name and a locale-free time.
    const auto lines = JournalLines(data / "analytics.jsonl");
    const auto* start = Find(lines, "analytics", "level_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["params"]["level"], "lanterns");
    const auto* win = Find(lines, "analytics", "level_win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ((*win)["params"]["level"], "lanterns");
    const std::string time = (*win)["params"]["time"];
    EXPECT_GT(std::stod(time), 60.0);
    EXPECT_EQ(time.find(','), std::string::npos);
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("t") && line.contains("kind") && line["params"].is_object()) << line.dump();
    }
}
