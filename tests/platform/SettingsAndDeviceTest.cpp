/*
 * Checks the settings file and the device layer: what is created on disk and with which mode, how
 * values are read, and which addresses reach the browser. Most tests share a fixture that gives
 * each its own folder and records every log line, so that a test can also check what was logged.
 * The current settings are global to the process and steer what a device reports, which is why the
 * fixture resets them after each test. Devices and settings are built again on the same folder to
 * show that values come from the file and not from memory.
 */
#include "platform/Device.h"
#include "platform/Settings.h"

#include "base/Log.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// A fresh folder per test, removed afterwards; the settings of the run go back to defaults.
class DeviceFolderTest : public ::testing::Test {
 protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("beatclash-device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder's name depends only on the test's name, so an earlier run that was killed may
        // have left files in it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        listener_ = AddLogListener([this](LogLevel, std::string_view text) { log_ += std::string(text) + "\n"; });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to be gone before the fixture is
        // destroyed.
        RemoveLogListener(listener_);
        Settings::SetCurrent(Settings());
        std::filesystem::remove_all(dir_);
    }
    static unsigned Mode(const std::filesystem::path& file) {
        // Zeroed first, so a file that cannot be examined reads as mode 0 and fails the comparison
        // with 0600.
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 0777;
    }

    std::filesystem::path dir_;
    std::string log_;
    int listener_ = 0;
};

}  // namespace

TEST_F(DeviceFolderTest, AMissingSettingsFileIsCreatedOwnerOnlyWithTheDefaults) {
    // The "data" folder has not been created at this point, so a first start has to produce the
    // folder as well as the file.
    auto file = Settings::DefaultFile(dir_ / "data");
    auto settings = Settings::Load(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(settings.String(Settings::APP_VERSION), Settings::Defaults()[Settings::APP_VERSION]);
    EXPECT_FALSE(settings.String(Settings::APP_VERSION).empty());
    // The fallback passed is the opposite of the expected value, so false can only come from the
    // settings themselves.
    EXPECT_FALSE(settings.Bool(Settings::FORCE_OFFLINE, true));
    // The second load finds the file the first one wrote, so this also shows that the written
    // defaults can be read back.
    EXPECT_EQ(Settings::Load(file).String(Settings::PACKAGE_ID), settings.String(Settings::PACKAGE_ID));
}

TEST_F(DeviceFolderTest, SettingsAreReadByKindAndSecretsStayOutOfTheLog) {
    auto file = dir_ / "settings.json";
    // Two values are of a kind some reader below does not expect: the port is a number asked for
    // as text, and so is the version.
    std::ofstream(file) << R"({"accessKey": "k-0123-secret", "offline": true, "port": 8443, "appVersion": 2})";
    ::chmod(file.c_str(), 0644);
    auto settings = Settings::Load(file);
    EXPECT_EQ(Mode(file), 0600u) << "a file with keys is made owner-only";
    EXPECT_EQ(settings.String("accessKey"), "k-0123-secret");
    EXPECT_TRUE(settings.Bool(Settings::FORCE_OFFLINE));
    EXPECT_EQ(settings.Number("port"), 8443);
    EXPECT_EQ(settings.String("port", "none"), "none") << "a value of another kind reads as the fallback";
    // A key that is present with the wrong kind gives the caller's fallback "x", not the built-in
    // default. Defaults stand in for missing keys only, as the next check shows.
    EXPECT_EQ(settings.String(Settings::APP_VERSION, "x"), "x");
    EXPECT_EQ(settings.String(Settings::PACKAGE_ID), "com.beatclash.game") << "missing keys keep their defaults";

    // The text breaks off after the secret. A parser's error message may quote what it was
    // reading, so the log has to name the file without repeating its content.
    std::ofstream(file) << R"({"accessKey": "k-0123-secret", oops)";
    auto broken = Settings::Load(file);
    // The key stood before the point of the error, yet nothing from a file that does not parse is
    // used.
    EXPECT_EQ(broken.String("accessKey"), "");
    EXPECT_NE(log_.find("settings.json"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("k-0123"), std::string::npos) << "a secret reached the log: " << log_;
}

TEST_F(DeviceFolderTest, TheIdentifierIsMadeOnceAndKept) {
    std::string first;
    {
        Device device(dir_);
        first = device.UniqueIdentifier();
        EXPECT_EQ(device.UniqueIdentifier(), first);
    }
    // A UUID's text has 32 hex digits and 4 hyphens. The version digit is at index 14: 8 digits, a
    // hyphen, 4 digits and a hyphen come before it.
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4') << "a random (version 4) UUID: " << first;
    EXPECT_EQ(Mode(dir_ / Device::ID_FILE_NAME), 0600u);
    EXPECT_EQ(Device(dir_).UniqueIdentifier(), first) << "a later run reads the same identifier";

    // Content that is no identifier must be replaced by a new one, and not handed out as it
    // stands.
    std::ofstream(dir_ / Device::ID_FILE_NAME) << "garbage";
    std::string replaced = Device(dir_).UniqueIdentifier();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_NE(Device(dir_ / "other").UniqueIdentifier(), replaced) << "another data folder, another device";
}

TEST(Device, RegionComesFromTheLocaleAndTimeZoneFromTheSystem) {
    struct Case {
        const char* locale;
        const char* region;
    };
    // A lower-case region is raised, so "pt_br" gives BR, and an "@" suffix is dropped. Names
    // without a plain region after the first underscore give US, even "zh_Hans_CN", where a script
    // comes first.
    const Case cases[] = {{"vi_VN.UTF-8", "VN"}, {"pt_br", "BR"}, {"de_DE@euro", "DE"},
                          {"en_US", "US"},       {"C", "US"},     {"POSIX", "US"},
                          {"ja", "US"},          {"", "US"},      {"zh_Hans_CN", "US"}};
    for (auto [locale, region] : cases) EXPECT_EQ(Device::RegionCodeOf(locale), region) << locale;

    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
    EXPECT_EQ(Device::RegionCode(), "TR");

    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The zone string names both CET and its summer form CEST. The standard name is expected
    // whatever the date, so the test does not depend on the season.
    EXPECT_EQ(Device::TimeZoneStandardName(), "CET");
    ::setenv("TZ", "UTC0", 1);
    // The zone changed within the same process, so a name remembered from the first call would
    // fail here.
    EXPECT_EQ(Device::TimeZoneStandardName(), "UTC");
}

TEST_F(DeviceFolderTest, OnlyWebAddressesAreHandedToTheBrowser) {
    Device device(dir_);
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so no browser starts. It reports success each time, so
    // a false from OpenUrl must come from the check of the address.
    device.SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/store?id=1&x=2", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"--help", false},
        {"", false},
    };
    for (auto [url, opens] : cases) EXPECT_EQ(device.OpenUrl(url), opens) << url;
    // Comparing the whole list shows that refused addresses never reached the launcher, and that
    // accepted ones arrive unchanged, with the upper-case scheme kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/store?id=1&x=2", "HTTP://example.org"}));
}

TEST_F(DeviceFolderTest, TheOfflineSettingForcesNoNetworkAndQuitStopsTheEngine) {
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    Device device(dir_, &engine);
    Settings::SetCurrent(Settings(nlohmann::json{{Settings::FORCE_OFFLINE, true}}));
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    // This replaces the whole settings object, so the offline flag set above is gone and the two
    // static getters read the new values.
    Settings::SetCurrent(
        Settings(nlohmann::json{{Settings::APP_VERSION, "3.1"}, {Settings::PACKAGE_ID, "org.example.x"}}));
    EXPECT_EQ(Device::AppVersion(), "3.1");
    EXPECT_EQ(Device::PackageIdentifier(), "org.example.x");
    EXPECT_EQ(Device::Current(), &device);

    EXPECT_FALSE(engine.IsQuitting());
    device.Quit();
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_EQ(engine.ExitCode(), 0);
}
