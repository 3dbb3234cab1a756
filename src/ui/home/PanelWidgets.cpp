#include "ui/home/PanelWidgets.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalizedText.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "ui/home/ScaleButtonClick.h"

namespace Beatclash::UI::HomeUI::Widgets {

using namespace Platform;

RectTransform& Place(GameObject& object, Vec2 position, Vec2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SetAnchor({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    return object;
}

Image& Picture(GameObject& parent, const std::string& name, std::string_view sprite, Vec2 position, Vec2 size,
               bool catchesPresses) {
    GameObject& object = Child(parent, name, position, size);
    auto& image = object.AddComponent<Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(catchesPresses);
    return image;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float fontSize, Color colour, TextAnchor alignment) {
    GameObject& object = Child(parent, name, position, size);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetOutline(fontSize > 30.0f ? 4.0f : 3.0f, INK);
    label.SetAlignment(alignment);
    label.SetFont(Localization::Instance().CurrentFont());
    return label;
}

Text& TermLabel(GameObject& parent, const std::string& name, const std::string& term, Vec2 position, Vec2 size,
                float fontSize, Color colour) {
    Text& label = Label(parent, name, "", position, size, fontSize, colour);
    label.GetGameObject().AddComponent<LocalizedText>().SetTerm(term);
    return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, std::string_view sprite, Vec2 position, Vec2 size,
                   std::function<void()> onClick) {
    GameObject& object = Child(parent, name, position, size);
    auto& image = object.AddComponent<Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    object.AddComponent<ScaleButtonClick>();  // before the button: it finds it when woken
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

Image& Backdrop(GameObject& parent, float alpha) {
    GameObject& object = parent.CreateChild("imgBackdrop");
    object.AddComponent<RectTransform>().Stretch();
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color{0.06f, 0.04f, 0.14f, alpha});
    return image;
}

}  // namespace Beatclash::UI::HomeUI::Widgets
