/*
 * Runs the HTTP client against a real server on the loopback address and checks how each kind of
 * answer is reported. The server listens on its own thread, while the test thread sends a request,
 * waits for it to finish and then asks for delivery. Callbacks must run in that last step and on
 * the test's thread, which the shared helper checks for every request sent through it. The last
 * two tests use the client directly, for cancelling and for delivery by an engine's frame. The
 * server must be accepting before a test starts and be stopped and joined after it.
 */
#include "platform/Http.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

using namespace Beatclash::Platform;

namespace {

// A local server on a free port of 127.0.0.1 with one route per kind of answer.
class HttpTest : public ::testing::Test {
 protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("héllo", "text/plain; charset=utf-8");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("it broke", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The server, not the test, waits: the client's time-out must end the request first.
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
        });
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // Chunked, so no length is announced: only the client's count can stop it.
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                // The body does end by itself at 256 MiB, so a client that ignores its limit fails
                // the test instead of hanging it.
                if (endlessSent_ >= ENDLESS_BYTES) {
                    sink.done();
                    return true;
                }
                const std::string block(64 * 1024, 'x');
                // A failed write means the client has gone. Returning false ends the response, and
                // the block is left out of the count.
                if (!sink.write(block.data(), block.size())) return false;
                endlessSent_ += static_cast<long long>(block.size());
                return true;
            });
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the fifth byte is zero: built from the literal alone,
            // the string would end after four bytes.
            res.set_content(std::string("\x89PNG\0\x01\xff", 7), "image/png");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins what arrived as "key|type|body", so one comparison in the test covers both
            // headers and the body.
            res.set_content(req.get_header_value("X-Key") + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        // One request per connection, so stopping the server never waits out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so the port is known here and Url() can use it.
        // Listening blocks, hence the thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it (a matter of
        // microseconds) before any test can finish.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        // stop() makes the listening call return, which lets join() finish. A std::thread
        // destroyed while still joinable would terminate the whole program.
        server_.stop();
        thread_.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Sends one request and hands back its response as the main loop would see it.
    HttpResponse Run(HttpRequest request) {
        // Empty until the callback runs, which tells "not delivered yet" apart from a delivered
        // response that holds default values.
        std::optional<HttpResponse> got;
        auto mainThread = std::this_thread::get_id();
        http_.Send(std::move(request), [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "callbacks run on the main loop";
            got = response;
        });
        // The order of these steps is the contract under test: Send must not call back, waiting
        // must not call back either, and DeliverCompleted makes exactly one call. The callback
        // refers to locals of this method, so delivery has to happen before it returns.
        EXPECT_FALSE(got.has_value()) << "nothing is delivered before the main loop asks";
        EXPECT_TRUE(http_.WaitUntilFinished(5.0));
        EXPECT_EQ(http_.DeliverCompleted(), 1);
        // If nothing was delivered, the caller gets a default response and its own checks go on,
        // rather than reading an empty optional.
        return got.value_or(HttpResponse{});
    }
    HttpResponse RunGet(const char* path, double timeout = 5.0) {
        HttpRequest request;
        request.url = Url(path);
        request.timeoutSeconds = timeout;
        return Run(std::move(request));
    }

    // 256 shifted left by 20 is 268,435,456 bytes.
    static constexpr long long ENDLESS_BYTES = 256LL << 20;
    // Atomic because the server's side adds to it while the test thread reads it, possibly before
    // the handler has noticed that the client left.
    std::atomic<long long> endlessSent_{0};
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    Http http_;
};

}  // namespace

TEST_F(HttpTest, AnswersAreToldApartBySuccessStatusAndNetworkError) {
    auto ok = RunGet("/hello");
    EXPECT_EQ(ok.outcome, HttpResponse::Outcome::Success);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.Text(), "héllo");
    EXPECT_TRUE(ok.error.empty());

    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    // Here the server did answer, so the outcome is an HTTP error and not a network error, and
    // both the status and the page's text must reach the caller.
    const Case errors[] = {{"/missing", 404, "no such page"}, {"/broken", 500, "it broke"}};
    for (auto [path, status, body] : errors) {
        auto response = RunGet(path);
        EXPECT_EQ(response.outcome, HttpResponse::Outcome::HttpError) << path;
        EXPECT_TRUE(response.IsHttpError() && !response.IsNetworkError()) << path;
        EXPECT_EQ(response.status, status) << path;
        EXPECT_EQ(response.Text(), body) << "an error page's text is kept: " << path;
    }
}

TEST_F(HttpTest, AnAnswerSlowerThanTheTimeOutIsANetworkError) {
    // The limit of 150 ms is a third of the 450 ms the route sleeps, which leaves a margin on a
    // slow machine. No status line has arrived by then, so the status stays 0.
    auto response = RunGet("/slow", 0.15);
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::TimedOut);
    EXPECT_TRUE(response.IsNetworkError());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpTest, ARefusedConnectionIsANetworkError) {
    // A socket bound but not listening: connecting to its port is refused at once.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves the port at 0, which asks the system for a free one. getsockname
    // then tells which port it was.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hello";
    auto response = Run(std::move(request));
    // Closed only after the request is over: while the socket holds the port, no other program can
    // start listening there and accept the connection.
    close(fd);
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpTest, PostSendsHeadersAndTheRawBody) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = Url("/echo");
    request.headers = {{"Content-Type", "application/json"}, {"X-Key", "k1"}};
    // The name holds a letter that takes two bytes in UTF-8, so a body that is re-encoded or
    // measured in characters would not come back equal.
    request.body = R"({"name":"Łucja"})";
    auto response = Run(std::move(request));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Text(), R"(k1|application/json|{"name":"Łucja"})");
}

TEST_F(HttpTest, BytesArriveWholeAndTheSizeLimitHolds) {
    auto bytes = RunGet("/bytes");
    // An assertion, not an expectation, since the lines below index into the bytes. Index 4 is the
    // embedded zero, and index 6 reads as 255 only if the bytes are unsigned.
    ASSERT_EQ(bytes.Bytes().size(), 7u);
    EXPECT_EQ(bytes.Bytes()[4], 0u);
    EXPECT_EQ(bytes.Bytes()[6], 0xffu);

    HttpRequest request;
    request.url = Url("/big");
    // The route sends 65,536 bytes against a limit of 1,000. The body must then be empty, so a
    // caller cannot mistake a cut-off piece for the whole answer.
    request.maxResponseBytes = 1000;
    auto big = Run(std::move(request));
    EXPECT_EQ(big.outcome, HttpResponse::Outcome::TooLarge);
    EXPECT_TRUE(big.body.empty());
}

TEST_F(HttpTest, ABodyPastTheLimitIsCutOffThereNotTakenWhole) {
    HttpRequest request;
    request.url = Url("/endless");
    // 524,288 bytes, or eight of the blocks the route sends. No length is announced here, so the
    // limit has to be applied while the data comes in.
    request.maxResponseBytes = 512 * 1024;
    auto response = Run(std::move(request));
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::TooLarge);
    EXPECT_TRUE(response.body.empty());
    // What the socket buffers held when the client hung up, far from the whole body.
    EXPECT_LT(endlessSent_.load(), 32LL << 20) << "of " << ENDLESS_BYTES << " bytes";
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    // These go through Run() as well, so even an address refused at once must be reported by a
    // callback at delivery and not from inside Send.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        HttpRequest request;
        request.url = url;
        auto response = Run(std::move(request));
        EXPECT_EQ(response.outcome, HttpResponse::Outcome::NetworkError) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    bool called = false;
    auto id = http_.Get(Url("/hello"), [&](const HttpResponse&) { called = true; });
    // The request may or may not have been answered by now. In both cases waiting must succeed,
    // delivery must count 0 and nothing may stay pending.
    http_.Cancel(id);
    ASSERT_TRUE(http_.WaitUntilFinished(5.0));
    EXPECT_EQ(http_.DeliverCompleted(), 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(http_.PendingCount(), 0u);
}

TEST_F(HttpTest, AnEnginesClientDeliversInTheFramesInputStep) {
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    // Unlike the fixture's own client, this one is built with an engine and becomes the current
    // client.
    Http attached(engine);
    EXPECT_EQ(Http::Current(), &attached);
    // Holds the frame number seen inside the callback, and stays empty until then, so a missing
    // delivery cannot pass for frame 0.
    std::optional<std::uint64_t> deliveredInFrame;
    attached.Get(Url("/hello"), [&](const HttpResponse& response) {
        EXPECT_EQ(response.Text(), "héllo");
        deliveredInFrame = engine.GetClock().FrameCount();
    });
    ASSERT_TRUE(attached.WaitUntilFinished(5.0));
    EXPECT_FALSE(deliveredInFrame.has_value());
    // The test never calls DeliverCompleted here: running the frame has to do it. The frame
    // counter already reads 1 while the callback runs.
    engine.RunFrame();
    EXPECT_EQ(deliveredInFrame, 1u);
}
