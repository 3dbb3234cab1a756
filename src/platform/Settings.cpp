#include "platform/Settings.h"

#include "base/BoundedJson.h"
#include "base/Log.h"
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Beatclash::Platform {
namespace {

Settings& CurrentSettings() {
    static Settings current;
    return current;
}

// Writes `text` to a new file that only its owner can read; false when it exists or fails.
bool CreatePrivateFile(const std::filesystem::path& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == text.size();
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace

Settings::Settings() : values_(Defaults()) {}

Settings::Settings(nlohmann::json values) : values_(Defaults()) {
    if (!values.is_object()) return;
    for (auto& [key, value] : values.items()) values_[key] = value;
}

nlohmann::json Settings::Defaults() {
    return {
        {APP_VERSION, BEATCLASH_VERSION},
        {PACKAGE_ID, "com.beatclash.game"},
        {FORCE_OFFLINE, false},
        {RENDERER, "auto"},
    };
}

std::filesystem::path Settings::DefaultFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / FILE_NAME;
}

namespace {

constexpr mode_t OTHERS = S_IRWXG | S_IRWXO;

// Makes the game's own settings file owner-only. The file is opened without following a
// link and checked through that same descriptor, so nothing else can be changed through it.
void NarrowOwnFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;  // a link, or unreadable: left as it is
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & OTHERS) != 0) {
        // It holds access keys: nobody but its owner should read it.
        if (::fchmod(fd, info.st_mode & ~OTHERS & 07777) == 0) {
            LogWarning("Settings: " + file.string() + " was readable by others; it is now owner-only");
        }
    }
    ::close(fd);
}

// The settings of `file`, or nothing with the reason (the file's text is never quoted: the
// parser's message would, and it may hold a key).
std::optional<Settings> TryReadSettings(const std::filesystem::path& file, std::string& why) {
    std::string error;
    const auto text = ReadRegularFile(file, Settings::MAX_BYTES, error);
    if (!text) {
        why = "cannot be read (" + error + ")";
        return std::nullopt;
    }
    // Settings are flat; a few levels leave room for grouped values such as the ad settings.
    auto values = ParseBoundedJson(*text, {.maxBytes = Settings::MAX_BYTES, .maxDepth = 16}, &error);
    if (!values || !values->is_object()) {
        why = "is not a JSON object" + (values ? "" : " (" + error + ")");
        return std::nullopt;
    }
    return Settings(std::move(*values));
}

Settings ReadSettings(const std::filesystem::path& file) {
    std::string why;
    if (auto settings = TryReadSettings(file, why)) return std::move(*settings);
    LogError("Settings: " + file.string() + " " + why + "; using the defaults");
    return Settings();
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (CreatePrivateFile(file, Defaults().dump(2) + "\n")) {
            LogInfo("Settings: created " + file.string() + " with the defaults");
        } else {
            LogWarning("Settings: cannot create " + file.string() + "; using the defaults");
        }
        return Settings();
    }
    NarrowOwnFile(file);
    return ReadSettings(file);
}

std::optional<Settings> Settings::LoadGiven(const std::filesystem::path& file, std::string& why) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        LogWarning("Settings: " + file.string() + " may be read by other users; it can hold access keys");
    }
    return TryReadSettings(file, why);
}

const Settings& Settings::Current() { return CurrentSettings(); }

void Settings::SetCurrent(Settings settings) { CurrentSettings() = std::move(settings); }

const nlohmann::json* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::String(std::string_view key, std::string_view fallback) const {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool Settings::Bool(std::string_view key, bool fallback) const {
    const auto* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

double Settings::Number(std::string_view key, double fallback) const {
    const auto* value = Find(key);
    return value && value->is_number() ? value->get<double>() : fallback;
}

}  // namespace Beatclash::Platform
