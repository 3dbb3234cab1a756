// A headless game with the network services against the reference server on a free port of
// 127.0.0.1: settings naming the server, a store in memory, a device with a known identifier,
// and the log lines the services wrote.
#pragma once

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/PictureDecoder.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "server/ReferenceServer.h"
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ServicesTest {

namespace fs = std::filesystem;

// Sets up and clears away what the network tests share: a scratch folder, the server's data, a
// store in memory, the captured log and, on request, the server and a headless game. SetUp
// prepares only files and process-wide state. A test then calls StartServer, takes settings from
// SettingsFor, which needs the server's address, and hands them to StartGame. Settle runs frames
// until no request is pending, and after that logs and Requests show what each side saw.
inline constexpr const char* ACCESS_KEY = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
// SetUp writes this to the device's file before a Device is built, so tests know the player_id to
// expect.
inline constexpr const char* DEVICE_ID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

inline void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk when the
    // function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// A scratch folder per test, removed afterwards.
inline fs::path ScratchDir(const std::string& what) {
    // Null outside a running test, so call this only from a test or its SetUp.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() / ("bc-" + what + "-" + std::to_string(::getpid()) + "-" +
                                                test->test_suite_name() + "-" + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The reference server's data: a key, a configuration per environment, a more-games list.
inline void WriteServerData(const fs::path& dir) {
    WriteFile(dir / "server.json", std::string(R"({"accessKey":")") + ACCESS_KEY + "\"}");
    WriteFile(dir / "config/RELEASED.json", R"({"code":"200","msg":"ok","data":{"Ads_IndexShowAds":3}})");
    // Some values break the rules on purpose: Rate_indexShow 0 ends as 1 and Push_levelStartShow
    // -3 as 0, while TimeGetHeart -1 and the text "yes" leave their members at the default.
    WriteFile(dir / "config/DEV.json",
              R"({"code":"200","msg":"dev","data":{"Ads_TimeAutoShow":120,"Rate_indexShow":0,"TimeGetHeart":-1,)"
              R"("Push_levelStartShow":-3,"Inter_BackListSong":"yes"}})");
}

class NetFixture : public ::testing::Test {
 protected:
    void SetUp() override {
        dir = ScratchDir("net");
        WriteServerData(dir / "server");
        WriteFile(dir / "game" / std::string(Beatclash::Platform::Device::ID_FILE_NAME), std::string(DEVICE_ID) + "\n");
        store = Beatclash::Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        // The cached configuration outlives a test, so one read earlier would hide this test's
        // store.
        RemoteConfigManager::ResetCache();
        listener =
            Beatclash::Platform::AddLogListener([this](Beatclash::Platform::LogLevel level, std::string_view text) {
                // Only Warning gets "W "; the other levels share "I ".
                logs.push_back(std::string(level == Beatclash::Platform::LogLevel::Warning ? "W " : "I ") +
                               std::string(text));
            });
    }
    void TearDown() override {
        // First, because the listener holds this fixture and the objects below may still log as
        // they go.
        Beatclash::Platform::RemoveLogListener(listener);
        // What was built on the engine goes before the engine itself.
        device.reset();
        pictures.reset();
        http.reset();
        engine.reset();
        server.reset();
        RemoteConfigManager::ResetCache();
        // The prefs let go of the store before the member that owns it is destroyed.
        CustomPlayerPrefs::DetachStore();
        Beatclash::Platform::Settings::SetCurrent(Beatclash::Platform::Settings());
        fs::remove_all(dir);
    }

    // Starts the server (after `prepare`), then the engine with settings pointing at it.
    void StartServer() {
        server = std::make_unique<Beatclash::Server::ReferenceServer>(
            Beatclash::Server::ServerOptions{.dataDir = dir / "server"});
        // A failed ASSERT leaves only this function; the test that called it runs on.
        ASSERT_GT(server->Start(), 0);
    }
    void StartGame(nlohmann::json settings) {
        pictures.reset();  // it leaves the engine it was attached to
        Beatclash::Platform::Settings::SetCurrent(Beatclash::Platform::Settings(std::move(settings)));
        // Assigning destroys an earlier engine at once, so a test that starts the game twice
        // resets device and http first.
        engine = std::make_unique<Beatclash::Platform::Engine>(Beatclash::Platform::EngineConfig{.headless = true});
        http = std::make_unique<Beatclash::Platform::Http>(*engine);
        pictures = std::make_unique<Beatclash::Platform::PictureDecoder>(*engine);
        device = std::make_unique<Beatclash::Platform::Device>(dir / "game", engine.get());
    }
    nlohmann::json SettingsFor(const char* environment = "RELEASED", const char* key = ACCESS_KEY) const {
        // Reads the server's address, so StartServer must have run.
        return {{"remoteApiUrl", server->BaseUrl()},
                {"accessKey", key},
                {"environment", environment},
                {"packageId", "org.beatclash.game"},
                {"appVersion", "1.4.2"}};
    }
    // Runs frames until every request has been answered and delivered.
    void Settle(double limitSeconds = 10.0) {
        // One frame before the count is asked, so that requests made in a component's first frame
        // are included.
        engine->RunFrame();
        // An answer may lead to another request, hence the rounds; 20 of them bound a chain that
        // would not end. The limit in seconds holds for each round, not for the whole.
        for (int i = 0; i < 20 && http->PendingCount() > 0; ++i) {
            ASSERT_TRUE(http->WaitUntilFinished(limitSeconds));
            engine->RunFrame();
        }
        ASSERT_EQ(http->PendingCount(), 0u);
    }
    bool Logged(const std::string& start) const {
        for (const auto& line : logs) {
            if (line.starts_with(start)) return true;
        }
        return false;
    }
    std::vector<nlohmann::ordered_json> Requests(const std::string& path) const {
        std::vector<nlohmann::ordered_json> found;
        for (auto& line : server->Log().Lines()) {
            // The path is compared whole and without the query, which the log keeps under
            // rawQuery.
            if (line["path"] == path) found.push_back(line);
        }
        return found;
    }

    fs::path dir;
    std::unique_ptr<Beatclash::Platform::Store> store;
    std::unique_ptr<Beatclash::Server::ReferenceServer> server;
    std::unique_ptr<Beatclash::Platform::Engine> engine;
    std::unique_ptr<Beatclash::Platform::Http> http;
    std::unique_ptr<Beatclash::Platform::PictureDecoder> pictures;
    std::unique_ptr<Beatclash::Platform::Device> device;
    std::vector<std::string> logs;
    int listener = 0;
};

}  // namespace ServicesTest
