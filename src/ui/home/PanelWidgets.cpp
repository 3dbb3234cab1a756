/*
 * Thin builders that create a child object, set it up and hand back a reference for the caller to
 * go on with. Each adds its settings on top of a HomeLayout helper or of CreateChild, and
 * TermLabel goes through Label so that translated text wraps too.
 */
#include "ui/home/PanelWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"

namespace Beatclash::UI::HomeUI::Widgets {

using namespace Platform;

GameObject& Child(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    return object;
}

Image& Picture(GameObject& parent, const std::string& name, std::string_view sprite, Vec2 position, Vec2 size,
               bool catchesPresses) {
    Image& image = AddImage(parent, name, sprite, position, size);
    image.SetPreserveAspect(true);
    // Set either way, so the result does not depend on the default AddImage leaves.
    image.SetRaycastTarget(catchesPresses);
    return image;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float fontSize, Color colour, TextAnchor alignment) {
    Text& label = AddText(parent, name, text, position, size, fontSize, alignment, colour);
    label.SetWrap(true);  // quest lines and long translations take two lines
    return label;
}

Text& TermLabel(GameObject& parent, const std::string& name, const std::string& term, Vec2 position, Vec2 size,
                float fontSize, Color colour) {
    Text& label = Label(parent, name, "", position, size, fontSize, colour);
    // The label is created with an empty string because its wording comes from the term.
    label.GetGameObject().AddComponent<LocalizedText>().SetTerm(term);
    return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, std::string_view sprite, Vec2 position, Vec2 size,
                   std::function<void()> onClick) {
    Button& button = AddButton(parent, name, sprite, position, size);
    button.SetTargetGraphic(button.GetGameObject().GetComponent<Image>());
    // An empty function is not added, as calling it would throw; the caller can still add
    // listeners later.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

Image& Backdrop(GameObject& parent, float alpha) {
    GameObject& object = parent.CreateChild("imgBackdrop");
    // Stretched over the parent instead of placed, so it covers as much as the parent does.
    object.AddComponent<RectTransform>().Stretch();
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color{0.06f, 0.04f, 0.14f, alpha});
    return image;
}

}  // namespace Beatclash::UI::HomeUI::Widgets
