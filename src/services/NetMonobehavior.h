// The transport to the maker's remote API server: one GET or POST per call through the
// platform's HTTP client, whose answers come back on the main loop. The server's address, the
// access key and the environment are settings; with no server set nothing is sent (logged
// once). Addresses are https, or plain http to this machine only (the reference server); the
// access key goes only to the configured server's origin, never across a redirect, and is
// never logged. Answers are size-limited.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "services/CSMessage.h"

#include <cstddef>
#include <map>
#include <string>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

enum class Evironment { RELEASED = 0, DEV = 1 };

class NetMonobehavior : public Beatclash::Platform::CloneableComponent<NetMonobehavior> {
 public:
    static constexpr const char* API_URL_SETTING = "remoteApiUrl";
    static constexpr const char* ACCESS_KEY_SETTING = "accessKey";
    static constexpr const char* ENVIRONMENT_SETTING = "environment";
    static constexpr const char* LOG_SERVER_SETTING = "logServerUrl";
    static constexpr double TIMEOUT_SECONDS = 5.0;
    static constexpr std::size_t MAX_CONFIG_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_SEND_ANSWER_BYTES = 16 * 1024;

    static inline Beatclash::Platform::SingletonSlot<NetMonobehavior> instance;

    // Read from the settings when the component is made.
    std::string accessKey;
    Evironment eviroment = Evironment::RELEASED;
    std::string apiUrl;                           // the remote API server, e.g. "https://api.example.org"
    std::map<std::string, std::string> gameUris;  // package identifier → log-server address

    // The transport's object "netMonobehavior" as a root of `scene` (kept across scene loads).
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);
    // The transport of the run, made in the persistent scene on first use.
    static NetMonobehavior& Instance();
    static std::string EnvironmentName(Evironment environment);

    NetMonobehavior();
    NetMonobehavior(const NetMonobehavior& other) = default;

    void Awake() override;
    // The start-up: names the log address, then the user notification and the configuration.
    void Start() override;
    void OnDestroy() override;

    // The configuration request's address for this device, or empty with no server set.
    std::string ConfigUrl(const std::string& _keyValue) const;
    void LoadEvent(const std::string& _keyValue, ZVNetWork::WebCallback _callbackSuccess,
                   ZVNetWork::WebCallback _callbackError);
    void Get(const std::string& _url, ZVNetWork::WebCallback _callbackSuccess, ZVNetWork::WebCallback _callbackFail);
    void Send(const std::string& _uri, const std::string& _data, bool _isRequireKey,
              ZVNetWork::WebCallback _callbackSuccess);
    void IESend(const std::string& uri, const std::string& _data, bool _isRequireKey,
                ZVNetWork::WebCallback _callbackSuccess, ZVNetWork::WebCallback _callbackError);
    void IEGet(const std::string& _url, ZVNetWork::WebCallback _callbackSuccess, ZVNetWork::WebCallback _callbackError);

    // True (and logged once per run) when no server is set.
    bool NoServer() const;

 private:
    // The access-key header for `url`, or none when it is not the configured server's origin.
    bool MayCarryKey(const std::string& url) const;

    mutable bool noServerLogged_ = false;
};
