/*
 * Builds one row of the more-games list and fills it with a game. Build lays the row out by its
 * index and leaves it hidden; Init then sets the name and asks CC_PushMoreGames for the icon under
 * that same index.
 */
#include "ui/home/ElementMoreGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "promo/CC_PushMoreGames.h"
#include "ui/home/PanelMoreGames.h"
#include "ui/home/PanelWidgets.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;

ElementMoreGame& ElementMoreGame::Build(GameObject& content, std::size_t index, float height) {
    GameObject& row = content.CreateChild("game" + std::to_string(index));
    RectTransform& rect = row.AddComponent<RectTransform>();
    // Anchor and pivot are both at the top centre, so rows stack downwards from the content's top
    // edge: with a height of 130, row 2 sits at y -260.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The frame is 12 shorter than the row's slot, which leaves the gap between rows.
    rect.SetSizeDelta({600.0f, height - 12.0f});
    rect.SetAnchoredPosition({0.0f, -static_cast<float>(index) * height});
    auto& strip = row.AddComponent<Image>();
    strip.SetSprite("ui/home/row_frame.svg");
    strip.SetPreserveAspect(false);
    auto& element = row.AddComponent<ElementMoreGame>();
    element.index = index;
    // The row's middle measured from its top edge, hence negative: a height of 132 gives -60. It
    // fits only children anchored at the top, which is why the icon, name and button get those
    // anchors below.
    const float middle = -(height - 12.0f) / 2.0f;
    element.imgIcon = &Picture(row, "imgIcon", PanelMoreGames::PLACEHOLDER_ICON, {-225.0f, middle}, {110.0f, 110.0f});
    element.imgIcon->GetGameObject().transform.Rect()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    element.txtName =
        &Label(row, "txtName", "", {-10.0f, middle}, {300.0f, 90.0f}, 32.0f, Color::White(), TextAnchor::MiddleLeft);
    element.txtName->GetGameObject().transform.Rect()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    element.btnOpen = &MakeButton(row, "btnOpen", "ui/panels/button_green.svg", {210.0f, middle}, {150.0f, 80.0f});
    element.btnOpen->GetGameObject().transform.Rect()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    TermLabel(element.btnOpen->GetGameObject(), "txtCaption", "Open", {0.0f, 0.0f}, {130.0f, 70.0f}, 30.0f);
    // Init doesn't show the row; whoever fills it has to activate it.
    row.SetActive(false);
    return element;
}

void ElementMoreGame::Init(const std::string& name) {
    if (txtName) txtName->SetText(name);
    if (!imgIcon) return;
    // Set before the real icon is requested, so a row used again doesn't keep the previous game's
    // picture while it waits.
    imgIcon->SetSprite(PanelMoreGames::PLACEHOLDER_ICON);
    // The kept icon at once, else downloaded (once per game) onto this row when it arrives.
    if (CC_PushMoreGames::current) CC_PushMoreGames::current->ShowIcon(index, *imgIcon);
}

}  // namespace Beatclash::UI::HomeUI
