/*
 * Answers the game's questions about the machine from the environment, the settings and one small
 * file, and starts the browser for web addresses. The latest Device made is the current one, and
 * it remembers its predecessor so that its destructor can put that one back. The identifier and
 * the network answer are kept in the object after the first request; the locale and the settings
 * are read anew on each call. OpenUrl checks the address before any launcher sees it, and
 * LaunchBrowser remembers the children it starts so that later launches can collect them.
 */
#include "platform/Device.h"

#include "base/Log.h"
#include "platform/FrameHost.h"
#include "platform/InternetReachability.h"
#include "platform/WebAddress.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>

extern char** environ;

namespace Beatclash::Platform {
namespace {

// Returns a reference to the pointer itself, so that the constructor and destructor can assign
// through it.
Device*& CurrentSlot() {
    static Device* current = nullptr;
    return current;
}

// Checks only the shape: 36 characters, dashes at the four fixed places and hexadecimal digits of
// either case elsewhere. The version digit is not looked at. The cast matters because isxdigit is
// undefined for negative values, which a plain char can hold.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string NewUuid() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (auto& byte : bytes) byte = static_cast<unsigned char>(entropy() & 0xff);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    // 32 digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Browsers launched so far; those that have finished are collected so that none lingers as
// a zombie. Only our own children are waited for, never anyone else's.
std::vector<pid_t>& LaunchedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapLaunchedChildren() {
    // waitpid gives 0 while the child still runs, so only those stay in the list. A collected
    // child (its pid) and one that can't be waited for (-1) both leave it.
    std::erase_if(LaunchedChildren(), [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

Device::Device(std::filesystem::path dataDirectory, FrameHost* host)
    : dataDirectory_(std::move(dataDirectory)), host_(host), launcher_(&Device::LaunchBrowser) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

// Devices that overlap should be destroyed in the reverse order of their making, since previous_
// is a plain pointer that keeps nothing alive.
Device::~Device() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Device* Device::Current() { return CurrentSlot(); }

const std::string& Device::UniqueIdentifier() {
    if (!identifier_.empty()) return identifier_;
    const auto file = dataDirectory_ / ID_FILE_NAME;
    std::string stored;
    if (std::ifstream in(file); in) std::getline(in, stored);
    // An empty, missing or malformed file falls through to a new identifier; only a file whose
    // first line has text is worth a warning.
    if (IsUuid(stored)) {
        identifier_ = stored;
        return identifier_;
    }
    if (!stored.empty()) LogWarning("Device: " + file.string() + " holds no identifier; making a new one");
    identifier_ = NewUuid();
    std::error_code error;
    std::filesystem::create_directories(dataDirectory_, error);
    // Removing the old file first lets O_EXCL succeed, and O_EXCL then guarantees that the file
    // written is a fresh one with mode 0600. Errors of these two steps are not looked at, because
    // the open fails if they mattered.
    std::filesystem::remove(file, error);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    std::string line = identifier_ + "\n";
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // close stands on the left so that it runs even after a failed write; its own failure counts
    // too, as a write error may only show up there.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    // Still usable for this run; a later run makes another one.
    if (!ok) LogWarning("Device: cannot keep the identifier in " + file.string());
    return identifier_;
}

std::string Device::RegionCodeOf(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    auto underscore = locale.find('_');
    if (underscore != std::string_view::npos) {
        // "sr_RS@latin" is cut to "sr_RS" and gives "RS"; "es_419" has a three-character territory
        // and so ends at the default.
        auto territory = locale.substr(underscore + 1);
        if (territory.size() == 2 && std::isalpha(static_cast<unsigned char>(territory[0])) &&
            std::isalpha(static_cast<unsigned char>(territory[1]))) {
            std::string code(territory);
            for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return code;
        }
    }
    return "US";
}

std::string Device::RegionCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty decides, even if it names no region: LC_ALL=C gives
        // "US" although LANG may be "vi_VN.UTF-8".
        if (value && *value) return RegionCodeOf(value);
    }
    return RegionCodeOf("");
}

std::string Device::TimeZoneStandardName() {
    ::tzset();
    // tzset fills tzname from the current zone; index 0 is the standard name and index 1 the
    // daylight-saving one.
    const char* name = ::tzname[0];
    return name && *name ? name : "UTC";
}

std::string Device::AppVersion() { return Settings::Current().String(Settings::APP_VERSION, BEATCLASH_VERSION); }

std::string Device::PackageIdentifier() { return Settings::Current().String(Settings::PACKAGE_ID); }

bool Device::IsWebAddress(std::string_view url) {
    // Nothing a terminal or a launcher could read as a separator, even where curl would take it.
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // wrongly count as control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return plain && WebAddress::Parse(url).has_value();
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        LogWarning("Device: refused to open an address that is not http or https");
        return false;
    }
    return launcher_ ? launcher_(std::string(url)) : false;
}

bool Device::LaunchBrowser(const std::string& url) {
    ReapLaunchedChildren();
    // posix_spawnp forks and runs the program directly: the address is one argument and no
    // shell ever parses it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // The browser gets the standard streams and nothing else: not the journals, the store,
    // the frame log nor what the libraries opened (font files, the display's socket), some
    // of which are not marked close-on-exec.
    posix_spawn_file_actions_t actions;
    int error = ::posix_spawn_file_actions_init(&actions);
    if (error == 0) error = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    if (error == 0) error = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        LogWarning("Device: cannot start xdg-open");
        return false;
    }
    // True means only that the program was started: nobody waits for it here, and its exit status
    // is dropped when it is collected.
    LaunchedChildren().push_back(child);
    return true;
}

NetworkReachability Device::InternetReachability() const {
    if (Settings::Current().Bool(Settings::FORCE_OFFLINE, false)) return NetworkReachability::NotReachable;
    const auto now = std::chrono::steady_clock::now();
    // The flag forces the first check, as the initial time point says nothing about age. The
    // offline setting is asked before this, so a change to it takes effect at once.
    if (!onlineKnown_ || now - onlineCheckedAt_ >= std::chrono::seconds(1)) {
        online_ = SystemLooksOnline();
        onlineKnown_ = true;
        onlineCheckedAt_ = now;
    }
    return online_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Device::Quit() {
    if (host_) host_->Quit(0);
}

}  // namespace Beatclash::Platform
