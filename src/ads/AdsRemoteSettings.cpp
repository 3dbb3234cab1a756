/*
 * Reads the interstitial's period and count from the remote configuration anew on each call, and
 * forwards subscribing, unsubscribing and raising to ConfigLoaded, so the ad policy needs to know
 * neither of the services behind them.
 */
#include "ads/AdsRemoteSettings.h"

#include "economy/ActionHelper.h"
#include "services/ConfigLoaded.h"
#include "services/RemoteConfigManager.h"

AdsPolicySettings AdsRemoteSettings::Stored() {
    const DataRemote& data = RemoteConfigManager::Config().data;
    if constexpr (ActionHelper::IsIOS) return {data.IOS_Ads_TimeAutoShow, data.IOS_Ads_IndexShowAds};
    return {data.Ads_TimeAutoShow, data.Ads_IndexShowAds};
}

int AdsRemoteSettings::SubscribeConfigLoaded(std::function<void()> callback) {
    return ZVNetWork::ConfigLoaded::Subscribe(std::move(callback));
}

void AdsRemoteSettings::Unsubscribe(int handle) { ZVNetWork::ConfigLoaded::Unsubscribe(handle); }

void AdsRemoteSettings::NotifyConfigLoaded() { ZVNetWork::ConfigLoaded::Raise(); }
