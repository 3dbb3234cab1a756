// The pieces the gameplay screens are built from, in one look: placed groups, pictures,
// outlined labels, pressable buttons with their caption, panel frames and backdrops.
#pragma once

#include <functional>
#include <string>

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {
class GameObject;
class Image;
class RectTransform;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI::Widgets {

constexpr Platform::Color INK = Platform::Color::FromHex(0x1d1a2e);
constexpr Platform::Color GOLD = Platform::Color::FromHex(0xffd23d);
// The folder of the screens' own pictures.
inline const std::string ART = "ui/gameplay/";

// A localised term in capitals.
std::string Term(const char* term);

Platform::RectTransform& Place(Platform::GameObject& object, Platform::Vec2 at, Platform::Vec2 size);
Platform::GameObject& Group(Platform::GameObject& parent, const std::string& name, Platform::Vec2 at = {0, 0},
                            Platform::Vec2 size = {0, 0});
Platform::GameObject& FullScreen(Platform::GameObject& parent, const std::string& name);
// A picture that lets presses through.
Platform::Image& Picture(Platform::GameObject& parent, const std::string& name, const std::string& sprite,
                         Platform::Vec2 at, Platform::Vec2 size);
// A backdrop "imgBackground" that covers the scene and takes the presses meant for what lies under it.
Platform::Image& Backdrop(Platform::GameObject& parent, float alpha);
Platform::Text& Label(Platform::GameObject& parent, const std::string& name, const std::string& words,
                      Platform::Vec2 at, Platform::Vec2 size, float fontSize,
                      Platform::Color colour = Platform::Color::White(),
                      Platform::TextAnchor anchor = Platform::TextAnchor::MiddleCenter);
// A button that shrinks while held, with an optional caption "txtLabel".
Platform::GameObject& MakeButton(Platform::GameObject& parent, const std::string& name, const std::string& sprite,
                                 Platform::Vec2 at, Platform::Vec2 size, std::function<void()> onClick,
                                 const std::string& caption = "", float fontSize = 40.0f);
// The panel frame "imgFrame"; it takes presses, so nothing under it is pressed by mistake.
Platform::GameObject& Frame(Platform::GameObject& parent, Platform::Vec2 at, Platform::Vec2 size);

}  // namespace Beatclash::UI::GamePlayUI::Widgets
