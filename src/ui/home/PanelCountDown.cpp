/*
 * Builds the countdown panel hidden, with the number added after the dim backdrop, and keeps its
 * text pointer right when the panel is cloned.
 */
#include "ui/home/PanelCountDown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

PanelCountDown& PanelCountDown::Build(GameObject& parent) {
    GameObject& object = AddFull(parent, "panelCountDown");
    auto& panel = object.AddComponent<PanelCountDown>();
    AddFull(object, "imgBackdrop").AddComponent<Image>().SetColor(Color::FromHex(0x0d0a1a, 0.6f));
    panel.txtCount =
        &AddText(object, "txtCount", "3", {0.0f, 60.0f}, {400.0f, 300.0f}, 220.0f, TextAnchor::MiddleCenter, GOLD);
    object.SetActive(false);
    return panel;
}

// Finds the copy of the text's object in the clone map. A text that is unset or was not cloned
// along becomes null, so a copy never writes to the original's number.
void PanelCountDown::OnCloned(const CloneMap& copies) {
    auto found = txtCount ? copies.find(&txtCount->GetGameObject()) : copies.end();
    txtCount = found != copies.end() ? found->second->GetComponent<Text>() : nullptr;
}

}  // namespace Beatclash::UI::HomeUI
