/*
 * Runs a local HTTP server on its own thread and answers from files in the data folder. The
 * constructor reads the access key and registers the handlers; Start binds the port and returns
 * once requests are accepted; Stop wakes waiting answers and joins the thread. A route handler
 * records the request, then lets a misbehaviour set for that path replace the answer, and only
 * then checks the key or serves a file. mutex_ guards misbehaviours_ and stopped_, which handlers
 * share with the thread that controls the server.
 */
#include "server/ReferenceServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

namespace Beatclash::Server {

namespace fs = std::filesystem;

namespace {

// The notification's members, in the order the game writes them.
const char* const NOTIFICATION_MEMBERS[] = {"clientTime", "request_id", "player_id", "player_name",
                                            "version",    "platform",   "country",   "timezone"};

// Binary mode keeps PNG bytes unchanged. A file that cannot be opened gives an empty string, which
// the constructor then treats as settings without a key.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "a" to "aa" turns "a" into "aa" and stops.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Icon names are plain file names: nothing can reach outside the icons folder.
bool IsPlainName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files; later dots, as in
    // "a.png", are allowed.
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

}  // namespace

// log_ takes its path from the member options_, which is declared earlier and so already filled;
// the parameter has been moved from by then.
ReferenceServer::ReferenceServer(ServerOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()), log_(options_.logFile) {
    // Parsing without exceptions turns a missing or malformed file into a value that is no object.
    // accessKey_ then stays empty and no request can match it.
    const auto settings = nlohmann::json::parse(ReadFile(options_.dataDir / "server.json"), nullptr, false);
    if (settings.is_object() && settings.contains("accessKey") && settings["accessKey"].is_string()) {
        accessKey_ = settings["accessKey"].get<std::string>();
    }
    Route();
}

// Destroying a thread that is still joinable would terminate the program, so the server is stopped
// first.
ReferenceServer::~ReferenceServer() { Stop(); }

std::string ReferenceServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

int ReferenceServer::Start() {
    // One request per connection, so stopping never waits out a kept-alive one.
    http_->set_keep_alive_max_count(1);
    // Request bodies are limited to 1 << 20 = 1,048,576 bytes.
    http_->set_payload_max_length(1 << 20);
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    // Either way of binding reports failure here, before a thread exists, so a later Stop has
    // nothing to join.
    if (port_ <= 0) return port_ = -1;
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it before anyone can stop us.
    while (!http_->is_running()) std::this_thread::yield();
    return port_;
}

void ReferenceServer::Stop() {
    {
        // The flag changes under the lock so that a slow answer cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Must come before the join, which waits for running handlers; otherwise stopping could take
    // the whole slowSeconds.
    stopping_.notify_all();
    // False when Start never succeeded or the thread was already joined, so repeated calls do
    // nothing more.
    if (thread_.joinable()) {
        http_->stop();
        thread_.join();
    }
}

void ReferenceServer::Misbehave(const std::string& path, Misbehaviour how) {
    std::lock_guard lock(mutex_);
    // Each path has one entry, so a later call replaces the earlier one. The path is compared
    // without its query.
    misbehaviours_[path] = std::move(how);
}

void ReferenceServer::Behave() {
    std::lock_guard lock(mutex_);
    misbehaviours_.clear();
}

bool ReferenceServer::KeyMatches(const httplib::Request& req) const {
    // An empty configured key matches nothing, not even an empty header.
    return !accessKey_.empty() && req.has_header("access-key") && req.get_header_value("access-key") == accessKey_;
}

bool ReferenceServer::Record(const httplib::Request& req, nlohmann::ordered_json extra) {
    const bool matched = KeyMatches(req);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["method"] = req.method;
    line["path"] = req.path;
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    // A repeated parameter keeps only its last value here; rawQuery still shows every occurrence.
    for (const auto& [name, value] : req.params) query[name] = value;
    line["query"] = query;
    // The raw query as it arrived, to check its order and encoding.
    const auto mark = req.target.find('?');
    line["rawQuery"] = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
    nlohmann::ordered_json headers = nlohmann::ordered_json::array();
    for (const auto& [name, value] : req.headers) {
        // cpp-httplib adds these itself for every request.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        // Only header names are logged. Whether the access key was right appears as keyMatched,
        // without its value.
        headers.push_back(name);
    }
    line["headers"] = headers;
    line["keyMatched"] = matched;
    line["body"] = req.body;
    // Written last, so an extra member with the name of a standard one replaces it.
    for (auto& [name, value] : extra.items()) line[name] = value;
    log_.Add(std::move(line));
    return matched;
}

bool ReferenceServer::MisbehaveIfAsked(const httplib::Request& req, httplib::Response& res) {
    Misbehaviour how;
    {
        std::lock_guard lock(mutex_);
        auto it = misbehaviours_.find(req.path);
        if (it == misbehaviours_.end()) return false;
        // Copied so the lock can be released before the answer is built; Misbehave and Behave may
        // change the map meanwhile.
        how = it->second;
    }
    switch (how.kind) {
        case Misbehaviour::Kind::Status:
            res.status = how.status;
            res.set_content(R"({"code":")" + std::to_string(how.status) + R"(","msg":"asked to fail"})",
                            "application/json");
            break;
        case Misbehaviour::Kind::Slow: {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so other requests go on. The condition ends the wait
            // early on Stop, and at once if the server is already stopping.
            stopping_.wait_for(lock, std::chrono::duration<double>(options_.slowSeconds), [this] { return stopped_; });
            res.set_content(R"({"code":"200","msg":"late","data":{"Ads_IndexShowAds":9}})", "application/json");
            break;
        }
        case Misbehaviour::Kind::NoData:
            res.set_content(R"({"code":"200","msg":"nothing here"})", "application/json");
            break;
        case Misbehaviour::Kind::Html:
            res.set_content("<html><body><h1>Maintenance</h1><p>The data will be back soon.</p></body></html>",
                            "text/html");
            break;
        case Misbehaviour::Kind::Malformed:
            // The JSON breaks off after a colon, so a parser fails although status and content
            // type look normal.
            res.set_content(R"({"code":"200","data":{"Ads_IndexShowAds":)", "application/json");
            break;
        case Misbehaviour::Kind::Oversized: {
            // 2 << 20 gives 2,097,152 filler characters, so the body is valid JSON of just over 2
            // MiB.
            std::string body = R"({"code":"200","msg":")" + std::string(2 << 20, 'x') + R"(","data":{}})";
            res.set_content(body, "application/json");
            break;
        }
        case Misbehaviour::Kind::Redirect:
            res.set_redirect(how.location);
            break;
    }
    return true;
}

void ReferenceServer::ServeFile(const fs::path& file, const char* type, bool text, httplib::Response& res) const {
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing, so missing files
    // and folders both end as 404.
    if (!fs::is_regular_file(file, error)) {
        res.status = 404;
        // ReadMoreGames in the game compares against this exact text to recognise an absent list.
        res.set_content("Page not found", "text/plain");
        return;
    }
    std::string body = ReadFile(file);
    // Skipped for icons, whose bytes must not be altered.
    if (text) body = Replace(std::move(body), "{{base}}", BaseUrl());
    res.set_content(body, type);
}

std::vector<std::string> ReferenceServer::CheckNotification(const std::string& body) {
    std::vector<std::string> problems;
    // The ordered type keeps the members as they were sent; a sorted one would make the order
    // check below meaningless.
    const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!json.is_object()) return {"the body is not a JSON object"};
    std::vector<std::string> names;
    for (auto& [name, value] : json.items()) names.push_back(name);
    const std::vector<std::string> want(std::begin(NOTIFICATION_MEMBERS), std::end(NOTIFICATION_MEMBERS));
    if (names != want)
        problems.push_back(
            "the members are not clientTime, request_id, player_id, player_name, "
            "version, platform, country, timezone in this order");
    if (!json.contains("clientTime") || !json["clientTime"].is_number_integer()) {
        problems.push_back("clientTime is not a whole number");
    }
    // Starts at 1 because member 0, clientTime, is the only number. A missing member is not
    // reported again here, as the comparison of names has already caught it.
    for (std::size_t i = 1; i < want.size(); ++i) {
        if (json.contains(want[i]) && !json[want[i]].is_string()) problems.push_back(want[i] + " is not text");
    }
    // The values are read only when all members are present and of the right type, since the
    // conversions to text below depend on it.
    if (problems.empty()) {
        const std::string id = json["player_id"];
        const std::string request = json["request_id"];
        // With player_id "p7", the request_id "1700p7" passes: it is longer, ends with "p7", and
        // "1700" is all digits. "p7" alone fails because no digits precede it.
        const bool digitsThenId =
            request.size() > id.size() && request.ends_with(id) &&
            request.substr(0, request.size() - id.size()).find_first_not_of("0123456789") == std::string::npos;
        if (id.empty()) problems.push_back("player_id is empty");
        if (!digitsThenId) problems.push_back("request_id is not the client's milliseconds followed by player_id");
        if (json["player_name"] != json["player_id"]) problems.push_back("player_name is not player_id");
    }
    return problems;
}

void ReferenceServer::Route() {
    http_->Get(CONFIG_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        const bool matched = Record(req);
        // Comes before the key check, so a misbehaving path answers the same way with a wrong key,
        // and after Record, so the request is still logged.
        if (MisbehaveIfAsked(req, res)) return;
        if (!matched) {
            res.status = 401;
            res.set_content(R"({"code":"401","msg":"wrong access key"})", "application/json");
            return;
        }
        const std::string environment = req.get_param_value("environment");
        // The value becomes part of a file name, so only these two are let through. An absent
        // parameter reads as empty and gets the 404.
        if (environment != "RELEASED" && environment != "DEV") {
            res.status = 404;
            res.set_content(R"({"code":"404","msg":"no such environment"})", "application/json");
            return;
        }
        ServeFile(options_.dataDir / "config" / (environment + ".json"), "application/json", true, res);
    });
    http_->Post(USER_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        // Checked before recording so the result goes into the same log line: "ok", or the list of
        // all problems.
        const auto problems = CheckNotification(req.body);
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
        extra["check"] = problems.empty() ? nlohmann::ordered_json("ok") : nlohmann::ordered_json(problems);
        const bool matched = Record(req, extra);
        if (MisbehaveIfAsked(req, res)) return;
        if (!matched) {
            res.status = 401;
            res.set_content(R"({"code":"401","msg":"wrong access key"})", "application/json");
            return;
        }
        // The answer names only the first problem; the log has them all. A wrong key has already
        // been answered with 401, even for a faulty body.
        nlohmann::ordered_json answer = {{"code", problems.empty() ? "200" : "400"},
                                         {"msg", problems.empty() ? "ok" : problems.front()}};
        res.status = problems.empty() ? 200 : 400;
        res.set_content(answer.dump(), "application/json");
    });
    http_->Get(MORE_GAMES_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        // The result is ignored because the list, like the icons, needs no access key.
        Record(req);
        if (MisbehaveIfAsked(req, res)) return;
        ServeFile(options_.dataDir / "more_game" / "files" / "android.xml", "application/xml", true, res);
    });
    http_->Get(R"(/icons/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        if (MisbehaveIfAsked(req, res)) return;
        const std::string name = req.matches[1];
        if (!IsPlainName(name)) {
            // The body is left empty; the error handler below fills in "Page not found".
            res.status = 404;
            return;
        }
        ServeFile(options_.dataDir / "icons" / name, "image/png", false, res);
    });
    http_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The configuration and user paths are left out so that their own JSON 404 answers keep
        // their bodies.
        if (res.status == 404 && req.path != CONFIG_PATH && req.path != USER_PATH) {
            Record(req);
            res.set_content("Page not found", "text/plain");
        }
    });
}

}  // namespace Beatclash::Server
