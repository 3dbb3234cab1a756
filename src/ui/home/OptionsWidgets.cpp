#include "ui/home/OptionsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/home/PanelWidgets.h"

namespace Beatclash::UI::HomeUI::OptionsArt {

using namespace Platform;
using namespace Widgets;

Button& CaptionButton(GameObject& parent, const std::string& name, const char* sprite, const std::string& caption,
                      Vec2 position, Vec2 size, std::function<void()> onClick) {
    Button& button = MakeButton(parent, name, sprite, position, size, std::move(onClick));
    Text& text = Label(button.GetGameObject(), "txtCaption", "", {0.0f, 4.0f}, {size.x - 20.0f, size.y - 20.0f}, 30.0f);
    text.SetOutline(3.0f, INK);
    LocalizedText::Of(text).SetTerm(caption);
    return button;
}

GameObject& ScreenRoot(GameObject& parent, const std::string& name, const std::string& title) {
    GameObject& root = parent.CreateChild(name);
    root.AddComponent<RectTransform>().Stretch();
    // Opaque: nothing of the settings panel under it shows (its ribbon, its back button).
    Backdrop(root, 1.0f);
    Picture(root, "imgFrame", FRAME, {0.0f, 0.0f}, {660.0f, 1080.0f});
    // The title sits on a ribbon where the settings panel has its own, which it covers.
    Picture(root, "imgTitle", TITLE_RIBBON, {0.0f, 470.0f}, {520.0f, 120.0f});
    Text& text = Label(root, "txtTitle", "", {0.0f, 476.0f}, {460.0f, 80.0f}, 46.0f, GOLD);
    text.SetOutline(5.0f, INK);
    LocalizedText::Of(text).SetTerm(title);
    return root;
}

}  // namespace Beatclash::UI::HomeUI::OptionsArt
