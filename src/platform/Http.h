// HTTP and HTTPS requests. Requests run on one worker thread (many at once); their results wait
// until the main loop calls DeliverCompleted, so every callback runs on the main thread between
// frames, like every other event of the game. Certificates are always verified, and only http
// and https addresses are followed. Headless runs use the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Beatclash::Platform {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // raw bytes, sent as given (UTF-8 text for the game's records)
    double timeoutSeconds = 10.0;
    // A response body longer than this ends the request as TooLarge (image downloads).
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
    // Off for requests that carry a secret for one server only: a redirect's answer is then
    // delivered as it is, and nothing is sent to the address it names.
    bool followRedirects = true;
};

struct HttpResponse {
    enum class Outcome {
        Success,       // an answer with a status below 400
        HttpError,     // an answer with an error status (404, 500, ...)
        NetworkError,  // no answer: refused, no route, name not found, TLS failure, bad address
        TimedOut,      // no complete answer within the time-out
        TooLarge,      // the body passed the request's size limit
    };

    Outcome outcome = Outcome::NetworkError;
    long status = 0;    // the HTTP status; 0 when there was no answer
    std::string error;  // what went wrong, for logs; empty on success
    std::string body;

    bool IsSuccess() const { return outcome == Outcome::Success; }
    // No answer arrived at all (a time-out counts): the game's "network error".
    bool IsNetworkError() const { return outcome == Outcome::NetworkError || outcome == Outcome::TimedOut; }
    bool IsHttpError() const { return outcome == Outcome::HttpError; }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

class FrameHost;

class Http {
 public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    // The longest a headless frame waits for the answers of requests started before it.
    static constexpr double HEADLESS_WAIT_SECONDS = 30.0;

    // Delivers finished requests in the input step of the loop that runs it, as the frame's
    // other events arrive. Headless, that step first waits for every request started so far to
    // finish.
    explicit Http(FrameHost& host);
    // Not attached to a loop: the owner calls DeliverCompleted (tools, tests).
    Http();
    // Stops the worker; requests still running are abandoned and their callbacks never run.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The client of this run, or nullptr before one is made.
    static Http* Current();

    // Starts a request; `done` runs later from DeliverCompleted on the calling (main) thread.
    RequestId Send(HttpRequest request, Callback done);
    RequestId Get(std::string url, Callback done, double timeoutSeconds = 10.0);
    RequestId Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                   Callback done, double timeoutSeconds = 10.0);
    // The callback will not run (the transfer itself ends on its own).
    void Cancel(RequestId id);

    // Runs the callbacks of every request finished so far. Called once a frame by the main loop.
    // Returns how many ran.
    int DeliverCompleted();

    // Requests started and not yet delivered.
    std::size_t PendingCount() const { return callbacks_.size(); }
    // Blocks until every started request has finished on the worker or `limitSeconds` passed;
    // true when all finished. For tools and tests that must wait for the network.
    bool WaitUntilFinished(double limitSeconds);

 private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
    FrameHost* host_ = nullptr;
    int hook_ = 0;
    Http* previous_ = nullptr;
    RequestId nextId_ = 1;
    std::unordered_map<RequestId, Callback> callbacks_;  // main thread only
};

}  // namespace Beatclash::Platform
