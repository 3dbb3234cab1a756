/*
 * Runs HTTP transfers on one background thread and hands the answers back on the thread that calls
 * DeliverCompleted. Send stores the callback under a fresh id and queues the request; the worker
 * thread moves queued requests into curl's multi handle, drives them and puts their responses into
 * a finished list. With a FrameHost, a hook in the input step empties that list each frame. The
 * mutex guards the two queues, the unfinished count and the stop flag; the callbacks are used
 * without it and so belong to the caller's thread.
 */
#include "platform/Http.h"

#include "base/Log.h"
#include "platform/CurlLibrary.h"
#include "platform/FrameHost.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace Beatclash::Platform {
namespace {

// One request in flight. Curl holds pointers to this object, its error buffer and its header list,
// so it must stay at one address until its easy handle is cleaned up.
struct Transfer {
    const CurlLibrary* curl = nullptr;
    Http::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;

    ~Transfer() {
        // The easy handle goes first, because curl does not copy the header list and may refer to
        // it until then.
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // A chunk that would pass the limit is refused whole: with a limit of 10 and 8 bytes held, 4
    // more make 12 and end the transfer, while 2 more still fit. This also catches bodies that
    // announce no length or grow when decoded.
    if (transfer.response.body.size() + bytes > transfer.limit) {
        transfer.tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

// Configures one transfer; false (with the reason in the response) when curl refuses an option.
bool Configure(Transfer& transfer, const HttpRequest& request) {
    const CurlLibrary& curl = *transfer.curl;
    CURL* easy = transfer.easy;
    for (const auto& [name, value] : request.headers) {
        transfer.headers = curl.slist_append(transfer.headers, (name + ": " + value).c_str());
    }
    bool ok = curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    // Only the web: no file://, no other scheme, neither at first nor after a redirect.
    ok = ok && curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its time-outs, which would not suit a transfer run off the
    // main thread.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // An answer that announces a larger body is refused before any of it arrives.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    if (transfer.headers) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    if (request.timeoutSeconds > 0) {
        // 2.5 seconds become 2500 milliseconds. With zero or less, no limit is set on the whole
        // transfer.
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    }
    if (request.method == HttpRequest::Method::Post) {
        // The size comes before the copy so that curl takes exactly that many bytes, embedded
        // zeros included. The body must be copied because the request is destroyed at the end of
        // the worker's loop pass, while the transfer may go on.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (!ok) {
        transfer.response.outcome = HttpResponse::Outcome::NetworkError;
        transfer.response.error = "request refused: " + request.url;
    }
    return ok;
}

void Finish(Transfer& transfer, CURLcode code) {
    const CurlLibrary& curl = *transfer.curl;
    auto& response = transfer.response;
    curl.easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        // An exchange that completes keeps its body whatever the status: 404 gives HttpError with
        // the server's page, and a 302 that is not followed counts as Success.
        response.outcome = response.status >= 400 ? HttpResponse::Outcome::HttpError : HttpResponse::Outcome::Success;
        if (response.status >= 400) response.error = "HTTP status " + std::to_string(response.status);
        return;
    }
    response.body.clear();
    // Curl reports a refusal by WriteBody as a mere write error, so the flag is asked as well; the
    // code stands for a size announced up front.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.error = "response larger than " + std::to_string(transfer.limit) + " bytes";
        return;
    }
    response.outcome =
        code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::TimedOut : HttpResponse::Outcome::NetworkError;
    response.error = transfer.errorText[0] ? transfer.errorText : curl.easy_strerror(code);
}

}  // namespace

struct Http::Worker {
    std::mutex mutex;
    std::condition_variable allFinished;
    std::deque<std::pair<RequestId, HttpRequest>> incoming;
    std::vector<std::pair<RequestId, HttpResponse>> finished;
    // Requests queued or in flight, cancelled ones included.
    std::size_t unfinished = 0;
    bool stopping = false;
    const CurlLibrary* curl = nullptr;  // null when the library could not be loaded
    CURLM* multi = nullptr;
    std::thread thread;

    explicit Worker(const CurlLibrary* library) : curl(library) {
        if (curl) multi = curl->multi_init();
        // Started in the constructor's body, when all the members that Run uses exist.
        if (multi) thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        if (!multi) return;
        {
            std::lock_guard lock(mutex);
            // The order matters: the flag is set, the wakeup cuts short a poll that could last a
            // second, and the multi handle is cleaned up only after the thread has ended. Requests
            // still unfinished then get no answer.
            stopping = true;
        }
        curl->multi_wakeup(multi);
        thread.join();
        curl->multi_cleanup(multi);
    }

    // Queues a request for the thread, or answers it at once when there is no library.
    void Start(RequestId id, HttpRequest request) {
        std::lock_guard lock(mutex);
        if (!multi) {
            HttpResponse response;
            response.error = curl ? "cannot start a transfer" : CurlLibrary::LoadError();
            // Unfinished is left alone, so nobody waits for this answer, and the callback still
            // runs from DeliverCompleted rather than inside Send.
            finished.emplace_back(id, std::move(response));
            return;
        }
        incoming.emplace_back(id, std::move(request));
        ++unfinished;
    }

    void Complete(Transfer& transfer) {
        std::lock_guard lock(mutex);
        // The response is stored before the count drops, under one lock, so whoever sees zero also
        // finds all the responses.
        finished.emplace_back(transfer.id, std::move(transfer.response));
        if (--unfinished == 0) allFinished.notify_all();
    }

    void Run() {
        // A list, because its elements keep their addresses while others come and go.
        std::list<Transfer> active;
        for (;;) {
            std::deque<std::pair<RequestId, HttpRequest>> started;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Taking the whole queue at once keeps the lock short: Send is not held up while
                // transfers are set up.
                started.swap(incoming);
            }
            for (auto& [id, request] : started) {
                auto& transfer = active.emplace_back();
                transfer.curl = curl;
                transfer.id = id;
                transfer.limit = request.maxResponseBytes;
                transfer.easy = curl->easy_init();
                if (!transfer.easy || !Configure(transfer, request)) {
                    if (!transfer.easy) transfer.response.error = "cannot start a transfer";
                    Complete(transfer);
                    active.pop_back();
                    continue;
                }
                curl->multi_add_handle(multi, transfer.easy);
            }
            int running = 0;
            curl->multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // Copied out now, since removing the handle invalidates the message.
                CURLcode code = message->data.result;
                curl->multi_remove_handle(multi, message->easy_handle);
                Finish(*transfer, code);
                Complete(*transfer);
                // Destroys the Transfer and with it the easy handle, so this must come last.
                active.remove_if([transfer](const Transfer& t) { return &t == transfer; });
            }
            // Sleeps in the kernel until a socket is ready, a time-out is due or Send wakes it.
            curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Handles must leave the multi handle before the list's destructor cleans them up.
        for (auto& transfer : active) curl->multi_remove_handle(multi, transfer.easy);
    }
};

namespace {

Http*& CurrentSlot() {
    static Http* current = nullptr;
    return current;
}

}  // namespace

Http::Http() {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

Http::Http(FrameHost& host) : Http() {
    host_ = &host;
    hook_ = host.AddHook(FrameHook::InputEvents, [this, &host] {
        // Headless time is simulated, so a request's answer is waited for and delivered on the
        // next frame, however fast the network: a headless run against a server plays the same
        // frames every time. (Each request ends by its own time-out at the latest.)
        if (host.IsHeadless() && !callbacks_.empty()) WaitUntilFinished(HEADLESS_WAIT_SECONDS);
        DeliverCompleted();
    });
}

Http::~Http() {
    // The hook captures this, so it must be gone before the object is.
    if (host_) host_->RemoveHook(hook_);
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Http* Http::Current() { return CurrentSlot(); }

Http::RequestId Http::Send(HttpRequest request, Callback done) {
    RequestId id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    // The library and the thread start with the first request of the run.
    if (!worker_) worker_ = std::make_unique<Worker>(CurlLibrary::Get());
    worker_->Start(id, std::move(request));
    // Curl remembers a wakeup that comes before the poll, so a request queued just after the
    // worker emptied the queue does not wait out the poll's 1000 ms.
    if (worker_->multi) worker_->curl->multi_wakeup(worker_->multi);
    return id;
}

Http::RequestId Http::Get(std::string url, Callback done, double timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

Http::RequestId Http::Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                           Callback done, double timeoutSeconds) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

void Http::Cancel(RequestId id) {
    // The entry is emptied, not erased, and the transfer runs on. DeliverCompleted drops the
    // answer when it comes, even one already taken out in the batch being delivered.
    if (auto it = callbacks_.find(id); it != callbacks_.end()) it->second = nullptr;
}

int Http::DeliverCompleted() {
    if (!worker_) return 0;
    std::vector<std::pair<RequestId, HttpResponse>> done;
    {
        std::lock_guard lock(worker_->mutex);
        // Callbacks run after the lock is released, because one that calls Send needs the same
        // mutex.
        done.swap(worker_->finished);
    }
    int delivered = 0;
    for (auto& [id, response] : done) {
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) continue;
        // Moved out and erased before the call, so a callback may add or cancel requests without
        // disturbing the entry in use.
        Callback callback = std::move(it->second);
        callbacks_.erase(it);
        if (!callback) continue;  // cancelled
        callback(response);
        ++delivered;
    }
    return delivered;
}

bool Http::WaitUntilFinished(double limitSeconds) {
    if (!worker_) return true;
    std::unique_lock lock(worker_->mutex);
    // False means the limit passed with work left. True means the responses are ready, but their
    // callbacks still wait for DeliverCompleted.
    return worker_->allFinished.wait_for(lock, std::chrono::duration<double>(limitSeconds),
                                         [this] { return worker_->unfinished == 0; });
}

}  // namespace Beatclash::Platform
