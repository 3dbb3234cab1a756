// The feature panels' screen objects, over the home scene's own builders (HomeLayout): placed
// rectangles, pictures that keep their proportions, wrapping labels in the language's font,
// translated labels, buttons with their action, and the dim behind a panel.
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeLayout.h"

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
