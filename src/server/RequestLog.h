// The server's record of every request it saw, one JSON line each: method, path, query,
// header names (never their values: one is the access key), whether the key matched, body.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace Beatclash::Server {

class RequestLog {
 public:
    // Appends to `file` (created when missing); an empty path keeps the lines in memory only.
    explicit RequestLog(std::filesystem::path file);

    void Add(nlohmann::ordered_json line);
    std::vector<nlohmann::ordered_json> Lines() const;

 private:
    mutable std::mutex mutex_;
    std::ofstream out_;
    std::vector<nlohmann::ordered_json> lines_;
};

}  // namespace Beatclash::Server
