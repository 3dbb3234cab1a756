/*
 * Builds interface pieces by creating a child object, giving it a rectangle through Place and then
 * adding its components. The larger pieces reuse the smaller ones: MakeButton puts a Label inside
 * itself, and Frame is a Picture that takes presses again. The returned references point into
 * objects held under the given parent.
 */
#include "ui/gameplay/GameplayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "ui/home/ScaleButtonClick.h"

namespace Beatclash::UI::GamePlayUI::Widgets {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vec2;

std::string Term(const char* term) { return Platform::Localization::Instance().TranslateUpper(term); }

// Adds a new RectTransform instead of looking for one, so it is meant for an object that has just
// been created.
RectTransform& Place(GameObject& object, Vec2 at, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

GameObject& Group(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    return object;
}

GameObject& FullScreen(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    auto& image = object.AddComponent<Image>();
    // An empty sprite name leaves the image without a sprite, for a caller that sets one later.
    if (!sprite.empty()) image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

Image& Backdrop(GameObject& parent, float alpha) {
    GameObject& object = FullScreen(parent, "imgBackground");
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color{0.05f, 0.04f, 0.12f, alpha});
    return image;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& words, Vec2 at, Vec2 size, float fontSize,
            Color colour, TextAnchor anchor) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    auto& text = object.AddComponent<Text>();
    text.SetText(words);
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    // Large lettering gets the heavier outline: size 40, the default for button captions, takes 5,
    // while 39 takes 3.
    text.SetOutline(fontSize >= 40.0f ? 5.0f : 3.0f, INK);
    text.SetAlignment(anchor);
    // With wrapping off the words stay on their own lines, so shrinking is what fits them to the
    // box.
    text.SetWrap(false);
    text.SetShrinkToFit(true);  // a long translation gets smaller rather than past its box
    text.SetFont(Platform::Localization::Instance().CurrentFont());
    text.SetRaycastTarget(false);
    return text;
}

GameObject& MakeButton(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                       std::function<void()> onClick, const std::string& caption, float fontSize) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    object.AddComponent<Image>().SetSprite(sprite);
    auto& button = object.AddComponent<Platform::Button>();
    button.onClick.AddListener(std::move(onClick));
    object.AddComponent<ScaleButtonClick>();
    // The caption is a child of the button, so it moves and scales with it, and because Label
    // turns off raycasts the press reaches the button's own image. An empty caption creates no
    // child.
    if (!caption.empty()) Label(object, "txtLabel", caption, {0, 4}, size, fontSize);
    return object;
}

GameObject& Frame(GameObject& parent, Vec2 at, Vec2 size) {
    Image& frame = Picture(parent, "imgFrame", ART + "panel.svg", at, size);
    // Picture has just switched raycasts off, so this must come after it.
    frame.SetRaycastTarget(true);
    return frame.GetGameObject();
}

}  // namespace Beatclash::UI::GamePlayUI::Widgets
