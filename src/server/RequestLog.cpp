/*
 * Writes each request line to memory and, when a file is open, to that file too, with one mutex
 * keeping concurrent callers from mixing their lines.
 */
#include "server/RequestLog.h"

namespace Beatclash::Server {

RequestLog::RequestLog(std::filesystem::path file) {
    if (!file.empty()) out_.open(file, std::ios::app);
}

void RequestLog::Add(nlohmann::ordered_json line) {
    std::lock_guard lock(mutex_);
    if (out_.is_open()) {
        // The replace handler keeps invalid UTF-8 in a request from making dump() throw.
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out_.flush();
    }
    lines_.push_back(std::move(line));
}

std::vector<nlohmann::ordered_json> RequestLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace Beatclash::Server
