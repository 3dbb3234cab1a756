/*
 * Fetches the remote configuration and posts JSON records through the platform's HTTP client. The
 * constructor turns the settings into the state the requests use, and empties a server address
 * that is not allowed, so later checks need only ask whether it is empty. The component that holds
 * the instance slot then hands the log address to NetManager and asks it for the two start-up
 * requests. LoadEvent and Get end in IEGet, Send ends in IESend, and both go through StartRequest,
 * whose answer reaches the caller's callbacks.
 */
#include "services/NetMonobehavior.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "services/NetAddress.h"
#include "services/NetManager.h"

#include <memory>

using namespace Beatclash::Platform;
using ZVNetWork::NetAddress;
using ZVNetWork::WebCallback;
using ZVNetWork::WebRequest;

namespace {

// Starts one request; `done` runs on the main loop with the finished request.
void StartRequest(HttpRequest request, std::function<void(const WebRequest&)> done) {
    // With no client the failure is reported through `done` before this call returns, from a
    // response living on the stack, so a callback must not keep the WebRequest's pointer to it.
    // The address is copied first because the request is moved away below.
    Http* http = Http::Current();
    const std::string url = request.url;
    if (http == nullptr) {
        HttpResponse none;
        none.error = "no HTTP client in this run";
        done(WebRequest{url, &none});
        return;
    }
    http->Send(std::move(request), [url, done = std::move(done)](const HttpResponse& response) {
        done(WebRequest{url, &response});
    });
}

// An HTTP error status still counts as arrived: IEGet tests for it separately, and IESend does not
// treat it as a failure.
bool AnswerArrivedWhole(const HttpResponse& response) {
    return !response.IsNetworkError() && response.outcome != HttpResponse::Outcome::TooLarge;
}

}  // namespace

GameObject& NetMonobehavior::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("netMonobehavior");
    object.AddComponent<NetMonobehavior>();
    return object;
}

NetMonobehavior& NetMonobehavior::Instance() {
    // The dereference below depends on Awake having claimed the slot before CreateIn returns.
    if (!instance) CreateIn(Engine::Current().Scenes().PersistentScene());
    return *instance.Get();
}

std::string NetMonobehavior::EnvironmentName(Evironment environment) {
    return environment == Evironment::DEV ? "DEV" : "RELEASED";
}

NetMonobehavior::NetMonobehavior() {
    const Settings& settings = Settings::Current();
    accessKey = settings.String(ACCESS_KEY_SETTING);
    const std::string environment = settings.String(ENVIRONMENT_SETTING, "RELEASED");
    if (environment == "DEV") {
        eviroment = Evironment::DEV;
    } else if (environment != "RELEASED") {
        LogWarning("The \"environment\" setting is neither RELEASED nor DEV; using RELEASED");
    }
    // The paths added later begin with a slash, so a trailing one is cut here.
    apiUrl = NetAddress::WithoutTrailingSlash(settings.String(API_URL_SETTING));
    if (!apiUrl.empty() && !NetAddress::IsAllowed(apiUrl)) {
        LogWarning(
            "The \"remoteApiUrl\" setting is not an https address (plain http is for this machine only); "
            "no request is made");
        apiUrl.clear();
    }
    gameUris[Device::PackageIdentifier()] = settings.String(LOG_SERVER_SETTING);
}

void NetMonobehavior::Awake() { instance.ClaimPersistent(this); }

void NetMonobehavior::OnDestroy() { instance.Release(this); }

void NetMonobehavior::Start() {
    // A duplicate that did not get the slot stops here; otherwise the start-up requests would go
    // out twice.
    if (instance.Get() != this) return;
    auto it = gameUris.find(Device::PackageIdentifier());
    const std::string address = it != gameUris.end() ? it->second : std::string();
    LogInfo("Start Connect With: " + NetAddress::ForLog(address));
    ZVNetWork::NetManager& manager = ZVNetWork::NetManager::Instance();
    // Start comes first: it sets the address and the identity that the requests after it rely on.
    manager.Start(address);
    manager.SendNotifyUser();
    manager.LoadRemoteConfig("");
}

bool NetMonobehavior::NoServer() const {
    if (!apiUrl.empty()) return false;
    if (!noServerLogged_) {
        noServerLogged_ = true;
        LogInfo("No remote API server is set: the configuration and the user notification are not requested");
    }
    return true;
}

// Compares origins, not the beginnings of the texts, so any path on the server qualifies and a
// longer host name that starts with the same letters does not. With no server set, no address
// qualifies.
bool NetMonobehavior::MayCarryKey(const std::string& url) const {
    return !apiUrl.empty() && NetAddress::Origin(url) == NetAddress::Origin(apiUrl);
}

// With no device, player_id stays in the address with nothing after its "=", while an empty key
// leaves its parameter out altogether. Encoding keeps a "&" inside a value from starting a new
// parameter.
std::string NetMonobehavior::ConfigUrl(const std::string& _keyValue) const {
    if (apiUrl.empty()) return {};
    std::string url = apiUrl + "/api/remote_config.jsp?player_id=";
    Device* device = Device::Current();
    if (device != nullptr) url += NetAddress::Encode(device->UniqueIdentifier());
    if (!_keyValue.empty()) url += "&key=" + NetAddress::Encode(_keyValue);
    url += "&environment=" + EnvironmentName(eviroment);
    return url;
}

void NetMonobehavior::LoadEvent(const std::string& _keyValue, WebCallback _callbackSuccess,
                                WebCallback _callbackError) {
    if (NoServer()) return;
    const std::string url = ConfigUrl(_keyValue);
    LogInfo("_url: " + NetAddress::ForLog(url));
    IEGet(url, std::move(_callbackSuccess), std::move(_callbackError));
}

void NetMonobehavior::Get(const std::string& _url, WebCallback _callbackSuccess, WebCallback _callbackFail) {
    IEGet(_url, std::move(_callbackSuccess), std::move(_callbackFail));
}

void NetMonobehavior::Send(const std::string& _uri, const std::string& _data, bool _isRequireKey,
                           WebCallback _callbackSuccess) {
    IESend(_uri, _data, _isRequireKey, std::move(_callbackSuccess), {});
}

void NetMonobehavior::IESend(const std::string& uri, const std::string& _data, bool _isRequireKey,
                             WebCallback _callbackSuccess, WebCallback _callbackError) {
    // A refused address ends here with a log line: neither callback runs, so a caller cannot count
    // on hearing back.
    if (!NetAddress::IsAllowed(uri)) {
        LogWarning("Not sent: " + NetAddress::ForLog(uri) + " is not an https address");
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = uri;
    request.body = _data;
    request.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
    if (_isRequireKey) {
        // The record is still posted when the key is withheld.
        if (MayCarryKey(uri))
            request.headers.emplace_back("access-key", accessKey);
        else
            LogWarning("The access key is sent only to the remote API server; " + NetAddress::ForLog(uri) +
                       " goes without it");
    }
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.maxResponseBytes = MAX_SEND_ANSWER_BYTES;
    request.followRedirects = false;
    StartRequest(std::move(request),
                 [success = std::move(_callbackSuccess), error = std::move(_callbackError)](const WebRequest& www) {
                     // Only a network error or an oversized answer takes the error path. A reply
                     // with status 500 that arrived whole is handed to `success` and then logged
                     // as a warning, so that callback has to look at the status itself.
                     if (!AnswerArrivedWhole(*www.response)) {
                         if (error) error(www);
                         LogWarning(NetAddress::ForLog(www.url) + ": " + EscapeForLog(www.Error()));
                         return;
                     }
                     if (success) success(www);
                     LogInfo("Response-Send: " + EscapeForLog(www.Text()) + " ");
                     if (www.response->IsHttpError()) {
                         LogWarning("The server answered " + NetAddress::ForLog(www.url) + " with HTTP status " +
                                    std::to_string(www.response->status));
                     }
                 });
}

void NetMonobehavior::IEGet(const std::string& _url, WebCallback _callbackSuccess, WebCallback _callbackError) {
    if (!NetAddress::IsAllowed(_url)) {
        LogWarning("Not requested: " + NetAddress::ForLog(_url) + " is not an https address");
        return;
    }
    HttpRequest request;
    request.url = _url;
    if (MayCarryKey(_url)) request.headers.emplace_back("access-key", accessKey);
    request.timeoutSeconds = TIMEOUT_SECONDS;
    // 64 * 1024 = 65536 bytes, the same limit RemoteConfigData sets for the text it parses.
    request.maxResponseBytes = MAX_CONFIG_BYTES;
    request.followRedirects = false;
    StartRequest(std::move(request),
                 [success = std::move(_callbackSuccess), error = std::move(_callbackError)](const WebRequest& www) {
                     // Stricter than IESend: a 404 reply also goes to `error`, so `success` is not
                     // given an error page as a configuration.
                     if (!AnswerArrivedWhole(*www.response) || www.response->IsHttpError()) {
                         if (error) error(www);
                         LogWarning(NetAddress::ForLog(www.url) + ": " + EscapeForLog(www.Error()));
                         return;
                     }
                     if (success) success(www);
                     LogInfo("Response-Get: " + EscapeForLog(www.Text()) + " ");
                 });
}
