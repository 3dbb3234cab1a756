// The hub's more-games list through the real game, headless: against the reference server on a
// free loopback port serving the sample list it shows a row per other game, opens a row's store
// page through the device, goes back to the hub and shows the same rows again; with no server it
// shows its notice instead of rows.
#include "NetTestSupport.h"
#include "support/ReadAll.h"

#include <cstdlib>
#include <iterator>
#include <map>
#include <sys/wait.h>

using namespace ServicesTest;

namespace {

const std::string LIST = "SceneHome/**/panelMoreGames/";
const std::string ROWS = "SceneHome/canvas/featurePanels/panelMoreGames/listGames/content/";
constexpr const char* OPENED = "[info] Device: headless, not opening ";

// The addresses the run would have opened, in order.
std::vector<std::string> OpenedAddresses(const std::string& output) {
    std::vector<std::string> opened;
    const std::string mark = OPENED;
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        const std::size_t begin = at + mark.size();
        opened.push_back(output.substr(begin, output.find('\n', begin) - begin));
    }
    return opened;
}

struct Row {
    bool active;
    std::string name;
};

// The rows under the list's content in a dump, by name, and whether the notice was shown.
std::map<std::string, Row> RowsIn(const fs::path& dump, bool& emptyShown) {
    std::map<std::string, Row> rows;
    emptyShown = false;
    for (const auto& object : nlohmann::json::parse(ReadAll(dump))) {
        const std::string path = object["path"];
        if (path.ends_with("/panelMoreGames/txtEmpty")) emptyShown = object["active"];
        const auto at = path.find(ROWS);
        if (at == std::string::npos) continue;
        const std::string rest = path.substr(at + ROWS.size());
        const auto slash = rest.find('/');
        const std::string row = rest.substr(0, slash);
        if (slash == std::string::npos)
            rows[row].active = object["active"];
        else if (rest.substr(slash + 1) == "txtName")
            rows[row].name = object.value("text", "");
    }
    return rows;
}

class MoreGamesListRun : public NetFixture {
 protected:
    // Runs the game from its loading screen with `settings` and the script's steps.
    int RunGame(nlohmann::json settings, const std::string& steps) {
        // The launch's app-open card would take the first presses.
        settings["ads"] =
            nlohmann::json::parse(R"({"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}})");
        WriteFile(dir / "settings.json", settings.dump());
        WriteFile(dir / "script.json", R"({"steps": [)" + steps + "]}");
        const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                    "/src/app/beatclash --headless --seed 3 --now 2024-05-01T12:00:00 --data-dir " +
                                    (dir / "game").string() + " --settings " + (dir / "settings.json").string() +
                                    " --script " + (dir / "script.json").string() + " > " + (dir / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        output = ReadAll(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Dump(const std::string& name) const { return R"({"dump": ")" + (dir / name).string() + R"("})"; }
    std::string output;
};

const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/canvas/panelHomeUI/btnMoreGamesList", "timeout": 20})";

TEST_F(MoreGamesListRun, TheHubListsTheSampleGamesOpensOneAndComesBack) {
    fs::copy(fs::path(BEATCLASH_SOURCE_DIR) / "src/server/sample/more_game", dir / "server/more_game",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(BEATCLASH_SOURCE_DIR) / "src/server/sample/icons", dir / "server/icons",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartServer();
    nlohmann::json settings = SettingsFor();
    settings["moreGamesUrl"] = server->BaseUrl();
    settings.erase("packageId");  // the game's own package, which the sample lists first
    const int exit = RunGame(settings, TO_THE_HUB + R"(,
      {"click": "SceneHome/canvas/panelHomeUI/btnMoreGamesList"},
      {"waitVisible": ")" + LIST + R"(listGames/content/game0/btnOpen"},
      {"expectHidden": "SceneHome/canvas/panelHomeUI"},
      {"expectHidden": ")" + LIST + R"(txtEmpty"},
      )" + Dump("first.json") + R"(,
      {"click": ")" + LIST + R"(listGames/content/game1/btnOpen"},
      {"click": ")" + LIST + R"(btnClose"},
      {"waitVisible": "SceneHome/canvas/panelHomeUI/btnMoregames"},
      {"expectHidden": ")" + LIST + R"("},
      {"click": "SceneHome/canvas/panelHomeUI/btnMoregames"},
      {"click": "SceneHome/canvas/panelHomeUI/btnMoreGamesList"},
      {"waitVisible": ")" + LIST + R"(listGames/content/game2/btnOpen"},
      )" + Dump("second.json") + R"(,
      {"click": ")" + LIST + R"(listGames/content/game2/btnOpen"},
      {"quit": true})");
    ASSERT_EQ(exit, 0) << output;

    // One row per listed game but this one, in the list's order, named as listed; shown again
    // unchanged (no extra rows) when the list reopens.
    for (const char* dump : {"first.json", "second.json"}) {
        bool emptyShown = true;
        const auto rows = RowsIn(dir / dump, emptyShown);
        EXPECT_FALSE(emptyShown) << dump;
        ASSERT_EQ(rows.size(), 3u) << dump;
        EXPECT_TRUE(rows.at("game0").active && rows.at("game1").active && rows.at("game2").active) << dump;
        EXPECT_EQ(rows.at("game0").name, "Drum Rally") << dump;
        EXPECT_EQ(rows.at("game1").name, "Tile Garden") << dump;
        EXPECT_EQ(rows.at("game2").name, "Sky Hopper") << dump;
    }

    // The second row's page, then the hub icon's game (one of the three), then the third row's.
    const auto opened = OpenedAddresses(output);
    ASSERT_EQ(opened.size(), 3u) << output;
    EXPECT_EQ(opened[0], "https://store.example/details?id=org.example.tilegarden");
    EXPECT_TRUE(opened[1] == "https://store.example/details?id=org.example.drumrally" ||
                opened[1] == "https://store.example/details?id=org.example.tilegarden" ||
                opened[1] == "https://store.example/details?id=org.example.skyhopper")
        << opened[1];
    EXPECT_EQ(opened[2], "https://store.example/details?id=org.example.skyhopper");

    // Each row's icon was downloaded, once, however often the list was shown.
    for (const char* icon : {"/icons/drum-rally.png", "/icons/tile-garden.png", "/icons/sky-hopper.png"}) {
        EXPECT_EQ(Requests(icon).size(), 1u) << icon;
    }
    EXPECT_TRUE(Requests("/icons/promo.png").empty());
}

TEST_F(MoreGamesListRun, WithoutTheServerTheListShowsItsNotice) {
    // A loopback port that nobody listens on any more.
    StartServer();
    nlohmann::json settings = SettingsFor();
    settings["moreGamesUrl"] = server->BaseUrl();
    server.reset();
    const int exit = RunGame(settings, TO_THE_HUB + R"(,
      {"click": "SceneHome/canvas/panelHomeUI/btnMoreGamesList"},
      {"waitVisible": ")" + LIST + R"(txtEmpty"},
      {"expectText": {"path": ")" + LIST + R"(txtEmpty", "equals": "No games to show right now"}},
      {"expectHidden": ")" + LIST + R"(listGames/content/game0"},
      {"click": ")" + LIST + R"(btnClose"},
      {"waitVisible": "SceneHome/canvas/panelHomeUI"},
      {"quit": true})");
    EXPECT_EQ(exit, 0) << output;
    EXPECT_TRUE(OpenedAddresses(output).empty()) << output;
}

}  // namespace
