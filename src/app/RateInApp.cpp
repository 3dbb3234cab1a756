/*
 * Gives the rate panel a callback that checks the store setting afresh on every call.
 */
#include "app/RateInApp.h"

#include "ads/CC_Interface.h"
#include "base/Log.h"
#include "platform/Settings.h"
#include "ui/home/PanelRate.h"

namespace Beatclash::App {

void WireRateInApp(UI::HomeUI::PanelRate& panel) {
    panel.rateInApp = [] {
        if (Platform::Settings::Current().String(CC_Interface::STORE_URL_SETTING).empty()) {
            Platform::LogInfo("Rating: no store page is set, nothing to open");
        } else if (CC_Interface::current) {
            CC_Interface::current->RateInApp();
        }
    };
}

}  // namespace Beatclash::App
