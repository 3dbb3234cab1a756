// What the game asks of the machine it runs on: a unique identifier (a UUID made once and
// kept in the data directory), the region's two-letter code (from the locale), the time zone's
// standard name, the app's version and package identifier (from the settings), opening a web
// page, whether the internet looks reachable, and quitting.
#pragma once

#include "platform/Settings.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class FrameHost;

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Device {
 public:
    static constexpr std::string_view ID_FILE_NAME = "device-id";

    // `host` (optional) is the loop that Quit stops; without one, Quit does nothing.
    Device(std::filesystem::path dataDirectory, FrameHost* host = nullptr);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The device of this run, or nullptr before one is made.
    static Device* Current();

    // Read from the data directory, or made (random, version 4) and kept there on first use.
    const std::string& UniqueIdentifier();

    // The region of the user's locale (LC_ALL, then LC_MESSAGES, then LANG): "vi_VN.UTF-8"
    // gives "VN". A locale without one ("C", "POSIX", "en") gives "US".
    static std::string RegionCode();
    static std::string RegionCodeOf(std::string_view locale);
    // The standard (not daylight-saving) name of the local time zone, e.g. "CET" or "UTC".
    static std::string TimeZoneStandardName();

    static std::string AppVersion();         // the "appVersion" setting
    static std::string PackageIdentifier();  // the "packageId" setting

    // Opens an http or https address in the desktop's browser: `xdg-open` gets it as its one
    // argument, started directly, never through a shell. Anything else is refused (logged).
    bool OpenUrl(std::string_view url);
    static bool IsWebAddress(std::string_view url);
    // Replaces the launcher (tests record the addresses instead of opening them).
    void SetUrlLauncher(std::function<bool(const std::string&)> launcher) { launcher_ = std::move(launcher); }

    // Not reachable when the "offline" setting is on, or when no interface other than loopback
    // is up with a default route through it; otherwise reachable over the local network. A
    // cheap check of the machine's own tables (see InternetReachability.h): it sends nothing.
    // The tables are read again at most once a second of real time; asked more often (a
    // headless run's game seconds pass far faster), the last answer stands.
    NetworkReachability InternetReachability() const;

    // Ends the game at the end of this frame.
    void Quit();

 private:
    static bool LaunchBrowser(const std::string& url);

    std::filesystem::path dataDirectory_;
    FrameHost* host_;
    std::string identifier_;
    std::function<bool(const std::string&)> launcher_;
    Device* previous_ = nullptr;
    mutable bool onlineKnown_ = false;
    mutable bool online_ = false;
    mutable std::chrono::steady_clock::time_point onlineCheckedAt_{};
};

}  // namespace Beatclash::Platform
