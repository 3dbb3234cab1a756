// Builds the options screen of the home scene and the two screens it opens, all hidden:
// "panelOptions" (OptionsV2: a display window with the seven switches and a volume window
// with the five sliders and their fields, chosen by two tabs), "panelCalibration" (timing
// calibration) and "panelKeyBindings". The settings panel's options button opens the first;
// the back buttons lead from each screen to the one it came from, and from the options
// screen to `onClosed`.
#pragma once

#include <functional>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class OptionsV2;
class PanelBase;

namespace Beatclash::UI::HomeUI {

class CalibrationScreen;
class KeyBindingScreen;

struct OptionsScreens {
    Platform::GameObject* panelOptions = nullptr;
    OptionsV2* options = nullptr;
    CalibrationScreen* calibration = nullptr;
    KeyBindingScreen* keyBindings = nullptr;
    // Shows the options screen (on the display tab).
    std::function<void()> Open;
};

OptionsScreens BuildOptionsScreens(Platform::GameObject& parent, std::function<void()> onClosed = {});

// The screens over everything on the home scene's canvas ("canvas"), opened by the settings
// panel's options button when the scene has a settings panel.
void AddOptionsScreensToHome(Platform::Scene& scene, ::PanelBase* panelSetting);

}  // namespace Beatclash::UI::HomeUI
