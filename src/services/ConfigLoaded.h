// The configuration-loaded notification: raised once a downloaded configuration has been
// accepted and stored. The ad policy, the cross-promotion component and the configuration
// holder subscribe when they are made. Everything runs on the main loop.
#pragma once

#include <functional>

namespace ZVNetWork {

using OnCallbackSuccessful = std::function<void()>;

class ConfigLoaded {
 public:
    ConfigLoaded() = delete;

    // Returns a handle for Unsubscribe (objects that go away before the run ends, tests).
    static int Subscribe(OnCallbackSuccessful callback);
    static void Unsubscribe(int handle);
    static bool HasSubscribers();
    // Runs every subscriber in subscription order; one that subscribes meanwhile waits for the
    // next notification.
    static void Raise();
};

}  // namespace ZVNetWork
