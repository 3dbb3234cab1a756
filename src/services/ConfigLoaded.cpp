/*
 * Keeps the callbacks to run once a configuration has been stored. Subscribe appends under a fresh
 * handle, Unsubscribe removes by that handle, and Raise calls a copy of the list in order,
 * skipping empty callbacks.
 */
#include "services/ConfigLoaded.h"

#include <utility>
#include <vector>

namespace ZVNetWork {

namespace {

struct Subscriber {
    int handle;
    OnCallbackSuccessful callback;
};

// Made on first use, so a subscription from another static's initialiser still finds a constructed
// list.
std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

int nextHandle = 1;

}  // namespace

int ConfigLoaded::Subscribe(OnCallbackSuccessful callback) {
    const int handle = nextHandle++;
    Subscribers().push_back({handle, std::move(callback)});
    return handle;
}

void ConfigLoaded::Unsubscribe(int handle) {
    std::erase_if(Subscribers(), [handle](const Subscriber& s) { return s.handle == handle; });
}

bool ConfigLoaded::HasSubscribers() { return !Subscribers().empty(); }

void ConfigLoaded::Raise() {
    // A copy: a subscriber may subscribe or unsubscribe while it runs.
    const std::vector<Subscriber> now = Subscribers();
    for (const Subscriber& s : now) {
        if (s.callback) s.callback();
    }
}

}  // namespace ZVNetWork
