// The reference server: answers the game's configuration request from a JSON file per
// environment (401 on a wrong access key), checks the user notification's members and their
// order, serves the more-games list and its icons, and misbehaves on request. It listens on
// 127.0.0.1 only and records every request in its request log.
//
// Its data folder:
//   server.json                   {"accessKey": "..."}
//   config/RELEASED.json, DEV.json  the configuration answers
//   more_game/files/android.xml     the more-games list
//   icons/NAME.png                  icons
// "{{base}}" in a served text becomes the server's own address ("http://127.0.0.1:PORT").
#pragma once

#include "server/RequestLog.h"
#include "server/ServerMisbehaviour.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Beatclash::Server {

struct ServerOptions {
    std::filesystem::path dataDir;
    int port = 0;                     // 0: a free port
    std::filesystem::path logFile{};  // the request log; empty: in memory only
    double slowSeconds = 6.0;         // how long a "slow" answer waits
};

class ReferenceServer {
 public:
    static constexpr const char* CONFIG_PATH = "/api/remote_config.jsp";
    static constexpr const char* USER_PATH = "/api/user.jsp";
    static constexpr const char* MORE_GAMES_PATH = "/more_game/files/android.xml";

    explicit ReferenceServer(ServerOptions options);
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; the port, or -1 when it cannot bind.
    int Start();
    void Stop();
    int Port() const { return port_; }
    std::string BaseUrl() const;

    // Answers requests for `path` badly from now on (until Behave).
    void Misbehave(const std::string& path, Misbehaviour how);
    void Behave();

    const RequestLog& Log() const { return log_; }

    // The problems of a notification body, empty when it is as the game must send it.
    static std::vector<std::string> CheckNotification(const std::string& body);

 private:
    void Route();
    // Logs the request; true when the access key matched.
    bool Record(const httplib::Request& req, nlohmann::ordered_json extra = nlohmann::ordered_json::object());
    bool KeyMatches(const httplib::Request& req) const;
    // Answers by a misbehaviour set for the request's path; false when there is none.
    bool MisbehaveIfAsked(const httplib::Request& req, httplib::Response& res);
    void ServeFile(const std::filesystem::path& file, const char* type, bool text, httplib::Response& res) const;

    ServerOptions options_;
    std::string accessKey_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = -1;
    RequestLog log_;

    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Misbehaviour> misbehaviours_;
};

}  // namespace Beatclash::Server
