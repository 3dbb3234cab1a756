// The start-up requests against the reference server: the configuration request's query and
// headers, what each kind of answer does to the stored configuration, the user notification's
// members, time-outs, and the rules about where the access key may go.
#include "NetTestSupport.h"

#include "engine/core/Scene.h"
#include "services/ConfigLoaded.h"
#include "services/NetAddress.h"
#include "services/NetManager.h"
#include "services/NetMonobehavior.h"
#include "services/RemoteConfig.h"

using namespace ServicesTest;
using Beatclash::Server::Misbehaviour;
using Beatclash::Server::ReferenceServer;
using ZVNetWork::NetAddress;

namespace {

// Runs the game's start-up requests against a reference server in the same process and checks both
// ends: what the server noted, and what the game stored, announced and logged. A test first
// arranges the server's data or behaviour, then calls StartUp, which returns once no request is
// pending, and only then reads the results. The stored configuration and the subscriptions belong
// to the process, so they are cleared between tests and between the cases of one test. The address
// and notification tests need no server.
class NetTransportTest : public NetFixture {
 protected:
    // The game's start-up: the holder, a subscriber counting notifications, the transport.
    void StartUp(nlohmann::json settings) {
        StartGame(std::move(settings));
        RemoteConfig::CreateIn(engine->Scenes().PersistentScene());
        // Subscribed before the transport exists, so that no notification can come too early to be
        // counted.
        subscription = ZVNetWork::ConfigLoaded::Subscribe([this] { ++notifications; });
        NetMonobehavior::CreateIn(engine->Scenes().PersistentScene());
        Settle();
    }
    void TearDown() override {
        // The callback holds this fixture, so it has to go before the fixture does.
        ZVNetWork::ConfigLoaded::Unsubscribe(subscription);
        NetFixture::TearDown();
    }
    int notifications = 0;
    int subscription = 0;
};

}  // namespace

TEST_F(NetTransportTest, TheStartUpSendsTheNotificationAndAppliesTheEnvironmentsConfiguration) {
    StartServer();
    StartUp(SettingsFor("DEV"));

    const auto config = Requests(ReferenceServer::CONFIG_PATH);
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0]["method"], "GET");
    // The whole query is compared, which fixes the order of the parameters and shows that no key
    // parameter is sent when none was given.
    EXPECT_EQ(config[0]["rawQuery"], std::string("player_id=") + DEVICE_ID + "&environment=DEV");
    EXPECT_TRUE(config[0]["keyMatched"]);
    const auto& headers = config[0]["headers"];
    // The log lists the names of the headers; whether the key's value was right is told by
    // keyMatched.
    EXPECT_NE(std::find(headers.begin(), headers.end(), "access-key"), headers.end());

    const auto user = Requests(ReferenceServer::USER_PATH);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]["method"], "POST");
    EXPECT_EQ(user[0]["check"], "ok") << user[0].dump();
    EXPECT_TRUE(user[0]["keyMatched"]);
    for (const char* name : {"Accept", "Content-Type", "access-key"}) {
        EXPECT_NE(std::find(user[0]["headers"].begin(), user[0]["headers"].end(), name), user[0]["headers"].end())
            << name;
    }
    // The server logs the body as a text inside its own JSON, so it takes a second parse.
    const auto body = nlohmann::ordered_json::parse(user[0]["body"].get<std::string>());
    EXPECT_EQ(body["player_id"], DEVICE_ID);
    EXPECT_EQ(body["platform"], "android");
    EXPECT_EQ(body["version"], "1.4.2");

    // The DEV answer: what it names is applied, the rest keeps its default, broken rules clamped.
    const DataRemote& stored = RemoteConfigManager::Config().data;
    // Starts from the defaults and changes three members. 120 arrives as sent, 0 is raised to 1
    // and -3 to 0; the two other values in the answer are not usable and must leave no trace.
    DataRemote want;
    want.Ads_TimeAutoShow = 120;
    want.Rate_indexShow = 1;
    want.Push_levelStartShow = 0;
    EXPECT_EQ(stored, want);
    EXPECT_EQ(RemoteConfigManager::Config().msg, "dev");
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(RemoteConfig::Current(), want) << "the holder follows the notification";
    EXPECT_TRUE(Logged("I ---------------callback true"));
    EXPECT_TRUE(Logged("I _url: " + server->BaseUrl() + "/api/remote_config.jsp?player_id="));
    // Searches each captured line, since the address, the headers and the records being sent all
    // pass near the log.
    for (const auto& line : logs) EXPECT_EQ(line.find(ACCESS_KEY), std::string::npos) << "the key was logged: " << line;
}

TEST_F(NetTransportTest, AnswersThatAreNotAConfigurationChangeNothing) {
    StartServer();
    // arrange sets up the server for one case; wantLog is the start of a line, with the level mark
    // that the fixture puts in front.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* key;
        const char* wantLog;
    };
    // The expected line tells how far an answer got: three cases fail as requests, two reach the
    // configuration parser and are refused there, and the record without data is only logged as
    // received.
    const Case cases[] = {
        {"a wrong access key", [] {}, "00000000-0000-0000-0000-000000000000", "W failed remote callback: "},
        {"an error status",
         [this] { server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("status:503")); }, ACCESS_KEY,
         "W failed remote callback: "},
        {"an HTML page that mentions data",
         [this] { server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("html")); }, ACCESS_KEY,
         "W Remote config: the text is refused"},
        {"a record without data",
         [this] { server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("nodata")); }, ACCESS_KEY,
         "I Response-Get: "},
        {"malformed JSON",
         [this] { server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("malformed")); }, ACCESS_KEY,
         "W Remote config: the text is refused"},
        {"an oversized answer",
         [this] { server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("oversized")); }, ACCESS_KEY,
         "W failed remote callback: "},
    };
    for (const Case& c : cases) {
        // Otherwise a line from an earlier case could satisfy the check of this one.
        logs.clear();
        notifications = 0;
        // Before arrange, so that the previous case's misbehaviour is gone and the new one stays.
        server->Behave();
        c.arrange();
        // Both the store and the cache are emptied, as either could carry a configuration over
        // from the case before.
        CustomPlayerPrefs::DeleteAll();
        RemoteConfigManager::ResetCache();
        StartUp(SettingsFor("RELEASED", c.key));
        EXPECT_EQ(RemoteConfigManager::Config(), RemoteConfigData{}) << c.what;
        EXPECT_EQ(notifications, 0) << c.what;
        EXPECT_TRUE(Logged(c.wantLog)) << c.what;
        // The same order as in TearDown. The next StartUp assigns a new engine, and nothing built
        // on the old one may be left by then.
        device.reset();
        pictures.reset();
        http.reset();
        engine.reset();
        // StartUp overwrites the id in each round. Without this the old subscriber would stay and
        // count the next case's notifications as well.
        ZVNetWork::ConfigLoaded::Unsubscribe(subscription);
    }
}

// The server keeps the answer 6 s; the game gives up after 5 s with a warning naming the
// address and the error. This test waits out the real time-out.
TEST_F(NetTransportTest, ASlowAnswerEndsInTheTimeOutWarning) {
    StartServer();
    server->Misbehave(ReferenceServer::CONFIG_PATH, *Misbehaviour::Parse("slow"));
    const auto started = std::chrono::steady_clock::now();
    StartUp(SettingsFor());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A tenth of a second below the limit allows for timer rounding; an answer or error that came
    // at once would fail here.
    EXPECT_GE(waited, 4.9);
    // Less than the server's delay, so it was the game that ended the wait and not a late answer.
    EXPECT_LT(waited, 5.9);
    const std::string prefix = "W " + server->BaseUrl() + "/api/remote_config.jsp?player_id=";
    bool found = false;
    // Both parts must stand in the same line; an address in one and the error in another would not
    // do.
    for (const auto& line : logs) found |= line.starts_with(prefix) && line.find("timed out") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(RemoteConfigManager::Config(), RemoteConfigData{});
}

TEST_F(NetTransportTest, AServersAnswerIsLoggedOnItsOwnLineWithItsControlCharactersEscaped) {
    // A configuration record that colours the terminal and forges a line of its own, inside a
    // text that is otherwise a record: it is refused, and logged as one escaped line.
    WriteFile(dir / "server" / "config/RELEASED.json",
              "{\"code\":\"200\",\"msg\":\"\x1b[31mred\x1b[0m\n[error] Store: fake log line\r\",\"data\":{}}");
    StartServer();
    StartUp(SettingsFor());
    bool answerLogged = false;
    for (const auto& line : logs) {
        // No terminal code, and no second line that would read as the game's own.
        EXPECT_EQ(line.find_first_of("\x1b\r\n"), std::string::npos) << line;
        if (line.starts_with("I Response-Get: ")) {
            answerLogged = true;
            // The doubled backslashes stand for single ones in the log: the escape byte becomes
            // the four characters \x1b, and the line feed becomes \n.
            EXPECT_NE(line.find("\\x1b[31mred\\x1b[0m\\n[error] Store: fake log line\\r"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(answerLogged) << "the answer is still logged, whole";
}

TEST_F(NetTransportTest, AnErrorStatusToTheNotificationKeepsTheSuccessLineAndWarns) {
    StartServer();
    server->Misbehave(ReferenceServer::USER_PATH, *Misbehaviour::Parse("status:404"));
    StartUp(SettingsFor());
    // The notification's success line reports that an answer came, whatever its status; the status
    // is told by the warning that follows.
    EXPECT_TRUE(Logged("I Response-Send: "));
    EXPECT_TRUE(Logged("W The server answered " + server->BaseUrl() + "/api/user.jsp with HTTP status 404"));
    // The three lines of the record being sent.
    EXPECT_TRUE(Logged("W <color=#0092cc>CSNotifyUser</color>"));
    EXPECT_TRUE(Logged("W <color=#0092cc>{\"clientTime\":"));
}

TEST_F(NetTransportTest, WithNoServerSetNothingIsRequestedAndThatIsLoggedOnce) {
    // SettingsFor would need a running server, so the settings are written out here without an
    // address.
    StartGame({{"accessKey", ACCESS_KEY}});
    RemoteConfig::CreateIn(engine->Scenes().PersistentScene());
    NetMonobehavior::CreateIn(engine->Scenes().PersistentScene());
    engine->RunFrame();
    // A second frame, so that a message repeated per frame would be counted twice.
    engine->RunFrame();
    EXPECT_EQ(http->PendingCount(), 0u);
    int lines = 0;
    // The comparison adds 1 for a line that holds the text and 0 for others.
    for (const auto& line : logs) lines += line.find("No remote API server is set") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(CustomPlayerPrefs::HasKey(RemoteConfigManager::REMOTE_CONFIG_KEY)) << "the defaults are stored";
}

TEST_F(NetTransportTest, TheKeyGoesOnlyToTheConfiguredOriginAndNeverAcrossARedirect) {
    StartServer();
    // It reads the same data folder and so accepts the same key. A false keyMatched below
    // therefore means that the key was not sent, not that it was a different one.
    auto other = std::make_unique<ReferenceServer>(Beatclash::Server::ServerOptions{.dataDir = dir / "server"});
    ASSERT_GT(other->Start(), 0);
    // Both servers are on the same host and differ only in the port, the closest that two origins
    // can be.
    server->Misbehave(ReferenceServer::CONFIG_PATH,
                      *Misbehaviour::Parse("redirect:" + other->BaseUrl() + "/api/remote_config.jsp?environment=DEV"));
    StartUp(SettingsFor());
    EXPECT_TRUE(other->Log().Lines().empty()) << "the redirect was followed";
    // The target would have answered with the DEV values, so defaults here show that none of them
    // came through.
    EXPECT_EQ(RemoteConfigManager::Config(), RemoteConfigData{});

    // A record posted elsewhere with the key flag set goes without the key.
    NetMonobehavior::Instance().Send(other->BaseUrl() + "/api/user.jsp", "{}", true, {});
    Settle();
    const auto lines = other->Log().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]["keyMatched"]);
    const auto& headers = lines[0]["headers"];
    // Checked beside keyMatched, which would also be false for a header that carried a wrong key.
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "access-key"), headers.end());
}

TEST(NetAddressTest, OriginsEncodingAndLogForms) {
    // The host is lowered and the port kept, while the path and the query are dropped.
    EXPECT_EQ(NetAddress::Origin("https://API.example.org:8443/a?b"), "https://api.example.org:8443");
    // Another port, or below another scheme, makes another origin.
    EXPECT_NE(NetAddress::Origin("http://127.0.0.1:1/"), NetAddress::Origin("http://127.0.0.1:2/"));
    EXPECT_NE(NetAddress::Origin("http://127.0.0.1/"), NetAddress::Origin("https://127.0.0.1/"));
    // A space becomes %20 and not a plus sign, é becomes its two UTF-8 bytes C3 and A9, and the
    // tilde stays as it is.
    EXPECT_EQ(NetAddress::Encode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    // Only the value is hidden; the parameter's name and its neighbours stay readable. Below, the
    // value is the last in the address and ends without an ampersand.
    EXPECT_EQ(NetAddress::ForLog("https://h/api?player_id=A&key=secret&environment=DEV"),
              "https://h/api?player_id=A&key=…&environment=DEV");
    EXPECT_EQ(NetAddress::ForLog("https://h:8443/?apikey=0123456789abcdef"), "https://h:8443/?apikey=…");
}

// A key given to the configuration request goes between the identifier and the environment,
// encoded.
TEST_F(NetTransportTest, TheConfigurationAddressCarriesAGivenKeyEncoded) {
    StartServer();
    // StartGame and not StartUp: the address is only built and compared, so no frame has to run.
    StartGame(SettingsFor("DEV"));
    NetMonobehavior::CreateIn(engine->Scenes().PersistentScene());
    // Left as it is, the ampersand in the key would end the parameter early and start another one.
    EXPECT_EQ(NetMonobehavior::Instance().ConfigUrl("a&b c"),
              server->BaseUrl() + "/api/remote_config.jsp?player_id=" + DEVICE_ID + "&key=a%26b%20c&environment=DEV");
}

TEST(NotificationTest, TheRecordsMembersComeInOrderAndTheRequestIdIsTheMillisecondsThenTheDevice) {
    Beatclash::Platform::EngineConfig config;
    // A fixed clock, so that the milliseconds in the record can be compared exactly.
    config.now = Beatclash::Platform::LocalDateTime{std::chrono::milliseconds{1'700'000'000'123}};
    Beatclash::Platform::Engine engine(config);
    const fs::path dir = ScratchDir("notify");
    WriteFile(dir / std::string(Beatclash::Platform::Device::ID_FILE_NAME), std::string(DEVICE_ID) + "\n");
    Beatclash::Platform::Device device(dir, &engine);
    // Neither the engine nor the device is passed in, so both must be alive by now.
    const CSNotifyUser record = ZVNetWork::NetManager::Instance().MakeNotifyUser();
    // The parts are joined as text with nothing between them: thirteen digits, then the device's
    // identifier.
    EXPECT_EQ(record.request_id, std::string("1700000000123") + DEVICE_ID);
    EXPECT_EQ(record.clientTime, 1'700'000'000'123);
    EXPECT_TRUE(ReferenceServer::CheckNotification(record.ToText()).empty()) << record.ToText();
    // A record that the check must refuse; without it, a check that accepted everything would pass
    // the line above.
    EXPECT_FALSE(ReferenceServer::CheckNotification(
                     R"({"request_id":"1x","clientTime":1,"player_id":"x","player_name":"x","version":"1",)"
                     R"("platform":"a","country":"US","timezone":"UTC"})")
                     .empty());
    // This test has no fixture, so it removes its folder itself.
    fs::remove_all(dir);
}
