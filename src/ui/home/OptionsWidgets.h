// The pictures and the captioned button shared by the options, calibration and key-binding
// screens.
#pragma once

#include "base/Vec2.h"

#include <functional>
#include <string>

namespace Beatclash::Platform {
class Button;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI::OptionsArt {

inline constexpr const char* FRAME = "ui/panels/frame.svg";
inline constexpr const char* TITLE_RIBBON = "ui/panels/title_ribbon.svg";
inline constexpr const char* BUTTON_BLUE = "ui/panels/button_blue.svg";
inline constexpr const char* BUTTON_GREEN = "ui/panels/button_green.svg";
inline constexpr const char* BUTTON_GRAY = "ui/panels/button_gray.svg";
inline constexpr const char* BUTTON_CLOSE = "ui/panels/button_close.svg";

// A button on a picture with a white outlined caption.
Platform::Button& CaptionButton(Platform::GameObject& parent, const std::string& name, const char* sprite,
                                const std::string& caption, Platform::Vec2 position, Platform::Vec2 size,
                                std::function<void()> onClick);

// A screen's root: full canvas, a dim backdrop, the frame and the gold title.
Platform::GameObject& ScreenRoot(Platform::GameObject& parent, const std::string& name, const std::string& title);

}  // namespace Beatclash::UI::HomeUI::OptionsArt
