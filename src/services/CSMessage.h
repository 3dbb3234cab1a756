// The records the game posts to the maker's server. Each is one JSON object whose members are
// the record's fields, the base's "clientTime" first.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Beatclash::Platform {
struct HttpResponse;
}

namespace ZVNetWork {

// A finished request as its callbacks see it.
struct WebRequest {
    std::string url;
    const Beatclash::Platform::HttpResponse* response = nullptr;
    const std::string& Text() const;
    std::string Error() const;
};
using WebCallback = std::function<void(const WebRequest&)>;

class CSMessage {
 public:
    // Milliseconds from 1970-01-01 00:00:00 to the current local date and time (local, not
    // UTC), read from the engine's clock when one runs.
    std::int64_t clientTime;

    CSMessage();
    virtual ~CSMessage() = default;

    static std::int64_t LocalMilliseconds();
    virtual std::string TypeName() const { return "CSMessage"; }
    // The record's members in order.
    virtual nlohmann::ordered_json ToJson() const;
    std::string ToText() const;

    // Hands the record to the matching NetManager.Send form.
    void Send(const std::string& _url, bool _isRequiredHeader) const;
    void Send(const std::string& _url, bool _isRequiredHeader, WebCallback webCallback) const;
    void Send(bool isImportant) const;
};

}  // namespace ZVNetWork

// The user notification: who this device is, sent once per launch.
class CSNotifyUser : public ZVNetWork::CSMessage {
 public:
    std::string request_id;  // clientTime's digits, then the device identifier
    std::string player_id;
    std::string player_name;
    std::string version;
    std::string platform;
    std::string country;
    std::string timezone;

    std::string TypeName() const override { return "CSNotifyUser"; }
    nlohmann::ordered_json ToJson() const override;
};

namespace ZVNetWork {

// The receiver of configuration answers.
class CSRemoteConfig : public CSMessage {
 public:
    std::string TypeName() const override { return "CSRemoteConfig"; }
    // Parses an answer; an accepted one becomes the stored configuration. False when refused.
    bool OnData(const std::string& json);
};

}  // namespace ZVNetWork
