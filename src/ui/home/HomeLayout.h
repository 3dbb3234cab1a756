// Small builders the home scene's screens are laid out with: a rect at a place, a picture, a
// label, and a button with its press feedback. Positions are canvas units from the parent's
// centre (y up) unless an anchor says otherwise.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

inline constexpr Platform::Color INK = Platform::Color::FromHex(0x1d1a2e);
inline constexpr Platform::Color GOLD = Platform::Color::FromHex(0xffd23d);

Platform::RectTransform& Place(Platform::GameObject& object, Platform::Vec2 position, Platform::Vec2 size,
                               Platform::Vec2 anchor = {0.5f, 0.5f});
// A child filling its parent.
Platform::GameObject& AddFull(Platform::GameObject& parent, std::string name);
// A child with a picture (a plain colour when `sprite` is empty).
Platform::Image& AddImage(Platform::GameObject& parent, std::string name, std::string_view sprite,
                          Platform::Vec2 position, Platform::Vec2 size);
// A child label in the interface's bold font, outlined in ink.
Platform::Text& AddText(Platform::GameObject& parent, std::string name, std::string text, Platform::Vec2 position,
                        Platform::Vec2 size, float fontSize,
                        Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter,
                        Platform::Color colour = Platform::Color::White());
// A child button with its picture, shrinking while held.
Platform::Button& AddButton(Platform::GameObject& parent, std::string name, std::string_view sprite,
                            Platform::Vec2 position, Platform::Vec2 size);
// A caption across a button (it lets presses through to the button).
Platform::Text& AddCaption(Platform::Button& button, std::string text, float fontSize);

// ASCII lower case: song names are keyed and rows named that way.
std::string LowerCase(std::string text);

// The rule every handler shares: an object's button, found by name below `root`.
Platform::Button* ButtonAt(Platform::GameObject& root, std::string_view path);

// Held by a component that hands callbacks to outside layers (a rewarded video may answer
// after the scene is gone): a callback keeps Watch() and runs only while it has not expired.
class AliveFlag {
 public:
    AliveFlag() = default;
    AliveFlag(const AliveFlag&) {}  // a copy is alive on its own account
    AliveFlag& operator=(const AliveFlag&) { return *this; }
    std::weak_ptr<const int> Watch() const { return alive_; }

 private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A copied component's reference into its own tree, pointed at the copy (nullptr when the
// referenced object was not copied along).
template <class T>
void Repoint(T*& field, const Platform::CloneMap& copies) {
    auto found = field ? copies.find(&field->GetGameObject()) : copies.end();
    field = found != copies.end() ? found->second->template GetComponent<T>() : nullptr;
}

}  // namespace Beatclash::UI::HomeUI
