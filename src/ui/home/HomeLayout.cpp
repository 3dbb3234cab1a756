/*
 * Creates the basic pieces of the home screens, each as a named child with its rectangle set. The
 * helpers build on one another: Place sets the rectangle, AddImage and AddText use it, AddButton
 * turns an image into a button, and AddCaption puts a text on that button. They return references
 * to components owned by the object tree, so callers can go on adjusting them.
 */
#include "ui/home/HomeLayout.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/home/ScaleButtonClick.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

RectTransform& Place(GameObject& object, Vec2 position, Vec2 size, Vec2 anchor) {
    RectTransform* rect = object.transform.Rect();
    // An object that already has a rectangle keeps it and is only moved and resized, so Place can
    // be called again.
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SetAnchor(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

GameObject& AddFull(GameObject& parent, std::string name) {
    GameObject& child = parent.CreateChild(std::move(name));
    child.AddComponent<RectTransform>().Stretch();
    return child;
}

Image& AddImage(GameObject& parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size) {
    GameObject& child = parent.CreateChild(std::move(name));
    Place(child, position, size);
    auto& image = child.AddComponent<Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    return image;
}

Text& AddText(GameObject& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize,
              TextAnchor alignment, Color colour) {
    GameObject& child = parent.CreateChild(std::move(name));
    Place(child, position, size);
    auto& label = child.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    // Text of size 30 or more gets the thicker outline.
    label.SetOutline(fontSize >= 30.0f ? 4.0f : 3.0f, INK);
    label.SetAlignment(alignment);
    label.SetWrap(false);        // a label is one line unless its screen asks for more
    label.SetShrinkToFit(true);  // a long translation gets smaller rather than past its box
    label.SetText(std::move(text));
    return label;
}

Button& AddButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size) {
    // The button and its press feedback go on the picture's own object, so the caller finds Image
    // and Button side by side.
    Image& image = AddImage(parent, std::move(name), sprite, position, size);
    GameObject& object = image.GetGameObject();
    auto& button = object.AddComponent<Button>();
    object.AddComponent<ScaleButtonClick>();
    return button;
}

namespace {
constexpr float CAPTION_INSET = 14.0f;
}  // namespace

Text& AddCaption(Button& button, std::string text, float fontSize) {
    GameObject& object = button.GetGameObject();
    const RectTransform* rect = object.transform.Rect();
    // Without a rectangle the caption assumes 200 by 80, which leaves 200 - 2 * 14 = 172 units for
    // the text.
    const Vec2 size = rect ? rect->SizeDelta() : Vec2{200.0f, 80.0f};
    // Inside the button's rounded ends: a long translation shrinks to this, not to the edges.
    return AddText(object, "txtCaption", std::move(text), {0.0f, 0.0f}, {size.x - 2.0f * CAPTION_INSET, size.y},
                   fontSize);
}

std::string LowerCase(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Button* ButtonAt(GameObject& root, std::string_view path) {
    GameObject* object = root.Find(path);
    // A missing path and an object without a button both give nullptr.
    return object ? object->GetComponent<Button>() : nullptr;
}

}  // namespace Beatclash::UI::HomeUI
