// Small builders for the feature panels' screen objects: placed rectangles, pictures, texts
// (plain or translated) and buttons, on the 720x1280 canvas (centre origin, y up).
#pragma once

#include "platform/Color.h"
#include "platform/Text.h"
#include "platform/Vec2.h"

#include <functional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI::Widgets {

inline constexpr Platform::Color INK = Platform::Color::FromHex(0x1d1a2e);
inline constexpr Platform::Color GOLD = Platform::Color::FromHex(0xffd23d);

Platform::RectTransform& Place(Platform::GameObject& object, Platform::Vec2 position, Platform::Vec2 size);
Platform::GameObject& Child(Platform::GameObject& parent, const std::string& name, Platform::Vec2 position,
                            Platform::Vec2 size);
// A picture (a plain colour without a sprite path) that lets presses through unless told.
Platform::Image& Picture(Platform::GameObject& parent, const std::string& name, std::string_view sprite,
                         Platform::Vec2 position, Platform::Vec2 size, bool catchesPresses = false);
Platform::Text& Label(Platform::GameObject& parent, const std::string& name, const std::string& text,
                      Platform::Vec2 position, Platform::Vec2 size, float fontSize,
                      Platform::Color colour = Platform::Color::White(),
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
// A label showing a translated term in capitals, following the language.
Platform::Text& TermLabel(Platform::GameObject& parent, const std::string& name, const std::string& term,
                          Platform::Vec2 position, Platform::Vec2 size, float fontSize,
                          Platform::Color colour = Platform::Color::White());
// A button on a picture, shrinking while pressed; `onClick` is added when given.
Platform::Button& MakeButton(Platform::GameObject& parent, const std::string& name, std::string_view sprite,
                             Platform::Vec2 position, Platform::Vec2 size, std::function<void()> onClick = {});
// A full-screen dim that swallows presses, for a panel or pop-up over what lies beneath.
Platform::Image& Backdrop(Platform::GameObject& parent, float alpha = 0.72f);

}  // namespace Beatclash::UI::HomeUI::Widgets
