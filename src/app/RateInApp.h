// What the rate panel's top star does in the running game, in the home scene and after a
// battle alike: opens the store's page through the ad layer's rate flow.
#pragma once

namespace Beatclash::UI::HomeUI {
class PanelRate;
}

namespace Beatclash::App {

// The top star opens the store's page, only when one is set: the default names none.
void WireRateInApp(UI::HomeUI::PanelRate& panel);

}  // namespace Beatclash::App
