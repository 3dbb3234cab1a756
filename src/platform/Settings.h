// The settings file: server hosts, access keys, ad unit ids, the app's version and package
// identifier, and switches such as forcing offline. JSON, one object of named values; given
// with --settings FILE, else "settings.json" in the data directory, which is created with the
// defaults (readable by its owner only) when missing. Values are secrets or close to it:
// nothing here ever logs or shows one, only key names and file paths.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class Settings {
 public:
    static constexpr std::string_view FILE_NAME = "settings.json";
    // Keys this layer reads; the services read their own with the same accessors.
    static constexpr const char* APP_VERSION = "appVersion";
    static constexpr const char* PACKAGE_ID = "packageId";
    static constexpr const char* FORCE_OFFLINE = "offline";
    // "auto", "software" or "opengl": which renderer draws the window.
    static constexpr const char* RENDERER = "renderer";

    // Defaults only: no server, online allowed.
    Settings();
    explicit Settings(nlohmann::json values);

    // The game's own settings file in its data folder. A missing file is created with the
    // defaults (mode 0600); a file that is not a JSON object is left alone and the defaults are
    // used (logged, naming the file); a regular file of ours that others may read is made
    // owner-only (logged). A link, or a file of another user, is read but never changed.
    static Settings Load(const std::filesystem::path& file);
    // A settings file named on the command line: read as it is and never changed, with a
    // warning when others may read it. A missing file, a folder, FIFO or device, or a file
    // that is not a JSON object gives nothing, with the reason in `why` (never the file's
    // text, which may hold a key): the person who named it wants to hear, not to play on
    // with the defaults.
    static std::optional<Settings> LoadGiven(const std::filesystem::path& file, std::string& why);
    // The largest settings file read; settings are a few hundred bytes.
    static constexpr std::size_t MAX_BYTES = 1u << 20;
    // --settings FILE when given, else the data directory's settings.json.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDirectory);

    // The settings of this run (the last made current; the defaults before that).
    static const Settings& Current();
    static void SetCurrent(Settings settings);

    bool Has(std::string_view key) const;
    // The value under `key`, or `fallback` when missing or of another kind.
    std::string String(std::string_view key, std::string_view fallback = "") const;
    bool Bool(std::string_view key, bool fallback = false) const;
    double Number(std::string_view key, double fallback = 0.0) const;
    const nlohmann::json& Values() const { return values_; }

    static nlohmann::json Defaults();

 private:
    const nlohmann::json* Find(std::string_view key) const;
    nlohmann::json values_;
};

}  // namespace Beatclash::Platform
