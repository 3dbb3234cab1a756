/*
 * Assembles the pop-up once as a hidden object tree and wraps the base panel's opening and
 * closing, adding a sound to each. The button closes it through Hide rather than by switching the
 * object off, because Hide also writes the network flag.
 */
#include "ui/home/PopupNoNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "persistence/VariableSystem.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

void PopupNoNetwork::Show() {
    SoundShowPopup();
    PanelBase::Show();
}

void PopupNoNetwork::Hide() {
    SoundClickExit();
    VariableSystem::CheckNetWork(false);
    PanelBase::Hide();
}

PopupNoNetwork& BuildPopupNoNetwork(GameObject& parent) {
    GameObject& object = AddFull(parent, "popupNoNetwork");
    auto& popup = object.AddComponent<PopupNoNetwork>();
    // The backdrop takes every press meant for what lies under the pop-up.
    AddFull(object, "imgBackdrop").AddComponent<Image>().SetColor(Color::FromHex(0x0d0a1a, 0.7f));
    Image& frame = AddImage(object, "imgFrame", "ui/home/popup_frame.svg", {0.0f, 40.0f}, {600.0f, 520.0f});
    AddImage(frame.GetGameObject(), "imgIcon", "ui/home/icon_no_network.svg", {0.0f, 110.0f}, {170.0f, 150.0f});
    Text& title = AddText(frame.GetGameObject(), "txtTitle", "", {0.0f, 220.0f}, {520.0f, 60.0f}, 44.0f,
                          TextAnchor::MiddleCenter, GOLD);
    LocalizedText::Of(title).SetTerm("No connection");
    Text& message = AddText(frame.GetGameObject(), "txtContent", "", {0.0f, -50.0f}, {500.0f, 150.0f}, 30.0f);
    message.SetWrap(true);
    LocalizedText::Of(message).SetTerm("The game cannot reach the internet. You can still play every song you own.");
    Button& close =
        AddButton(frame.GetGameObject(), "btnClose", "ui/home/button_green.svg", {0.0f, -190.0f}, {260.0f, 96.0f});
    LocalizedText::Of(AddCaption(close, "", 44.0f)).SetTerm("OK");
    // The listener keeps a reference to the pop-up component. It sits on an ancestor of the
    // button, so both belong to one object tree.
    close.onClick.AddListener([&popup] { popup.Hide(); });
    // Marks the button for the Escape key, so the key closes the pop-up by the same route as a
    // press, flag included.
    MarkEscapeBack(close);
    // Hidden only after the tree is complete; Show brings it up later.
    object.SetActive(false);
    return popup;
}

}  // namespace Beatclash::UI::HomeUI
