// The watch that tells an offline player once that there is no connection. The pop-up opens
// when the device is offline and none is open (`CheckNetWork` clear), but only once per
// offline spell: after the player closes it, it stays closed until the device has been seen
// online again, so an offline player can still use the screen. The spell is remembered for
// the whole run, across scenes.
#pragma once

#include <functional>

namespace Beatclash::UI::HomeUI {

class NetworkWatch {
 public:
    // Seconds of real time between two looks at the device (the check reads system tables).
    static constexpr double CHECK_INTERVAL = 1.0;

    // Whether the device is online; the device's reachability unless replaced (tests).
    static bool DeviceOnline();
    static void SetOnlineSource(std::function<bool()> source);

    // One look: true when the pop-up should open now (and `CheckNetWork` is then set).
    static bool Step(bool online);
    // Forgets the spell (a new run).
    static void ResetSpell();
};

}  // namespace Beatclash::UI::HomeUI
