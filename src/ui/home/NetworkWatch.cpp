/*
 * Decides when the offline notice opens, by combining a connection reading with CheckNetWork and a
 * run-wide flag. Step takes the reading as an argument and never asks the device itself.
 */
#include "ui/home/NetworkWatch.h"

#include "persistence/VariableSystem.h"
#include "platform/Device.h"

namespace Beatclash::UI::HomeUI {

namespace {

// Run state, not saved: a new launch is a new chance to tell the player.
bool& NoticedThisSpell() {
    static bool noticed = false;
    return noticed;
}

std::function<bool()>& OnlineSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool NetworkWatch::DeviceOnline() {
    if (OnlineSource()) return OnlineSource()();
    const Platform::Device* device = Platform::Device::Current();
    // No current device counts as offline.
    return device && device->InternetReachability() != Platform::NetworkReachability::NotReachable;
}

void NetworkWatch::SetOnlineSource(std::function<bool()> source) { OnlineSource() = std::move(source); }

bool NetworkWatch::Step(bool online) {
    if (online) {
        NoticedThisSpell() = false;
        return false;
    }
    // Two offline looks in a row give true, then false, even if CheckNetWork was cleared in
    // between.
    if (VariableSystem::CheckNetWork() || NoticedThisSpell()) return false;
    NoticedThisSpell() = true;
    VariableSystem::CheckNetWork(true);
    return true;
}

void NetworkWatch::ResetSpell() { NoticedThisSpell() = false; }

}  // namespace Beatclash::UI::HomeUI
