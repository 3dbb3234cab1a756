// The message hub: the device's identity sent with every record, the two start-up requests
// (the user notification and the configuration download) and what their answers do.
#pragma once

#include "services/CSMessage.h"
#include "services/ConfigLoaded.h"

#include <string>

namespace ZVNetWork {

class NetManager {
 public:
    std::string uri;              // the app's log-server address, set by Start
    std::string platform = "PC";  // Start sets "android"
    std::string version = "1.0";  // Start sets the app's version
    std::string country = "EN";   // Start sets the region's two-letter code

    static NetManager& Instance();

    // The configuration-loaded notification (see ConfigLoaded).
    static int SubscribeOnCallback(OnCallbackSuccessful callback) {
        return ConfigLoaded::Subscribe(std::move(callback));
    }

    void Start(const std::string& uri);
    // Posts CSNotifyUser to the remote API server's "/api/user.jsp" with the access key.
    void SendNotifyUser();
    // Downloads the configuration ("/api/remote_config.jsp").
    void LoadRemoteConfig(const std::string& _keyValue);
    void CallbackSuccess(const WebRequest& www);
    void CallbackFail(const WebRequest& www);

    // Posts a record to `uri` without the access key.
    void Send(const CSMessage& message);
    void Send(const std::string& _url, bool _isRequired, const CSMessage& message);
    void Send(const std::string& _url, bool _isRequired, const CSMessage& message, WebCallback callbackSuccess);

    // The notification record of this device now.
    CSNotifyUser MakeNotifyUser() const;
};

}  // namespace ZVNetWork
