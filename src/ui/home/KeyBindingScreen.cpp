/*
 * Lets the player rebind the keys of the four lanes and of pause. The builder makes the rows
 * hidden and wires each button to the screen; showing it loads the stored bindings and fills in
 * the caps. A click on a cap sets the slot being waited for, and the per-frame update then feeds
 * key presses to it until one is accepted. That optional slot is the shared state: it decides
 * whether presses are read, which cap shows dots and whether Escape leaves the screen.
 */
#include "ui/home/KeyBindingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/OptionsWidgets.h"
#include "ui/home/PanelWidgets.h"

#include <string>

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;
using namespace OptionsArt;

namespace {

constexpr const char* KEY_CAP = "ui/options/key_cap.svg";

}  // namespace

// Starts from the stored bindings each time, with no slot waiting and no message left from an
// earlier visit.
void KeyBindingScreen::Show() {
    bindings_ = KeyBindings::Load();
    listening_.reset();
    ShowMessage({});
    GetGameObject().SetActive(true);
    Refresh();
}

void KeyBindingScreen::Listen(BindingSlot slot) {
    // An empty optional equals no slot, so a first click starts waiting, a click on another cap
    // moves the wait there, and a second click on the same cap ends it.
    listening_ = listening_ == slot ? std::nullopt : std::optional<BindingSlot>(slot);
    ShowMessage(listening_ ? KeyBindings::Asking(slot) : KeyMessage{});
    Refresh();
}

void KeyBindingScreen::Choose(Key key) {
    if (!listening_) return;
    // Copied out because the wait is reset below while the slot is still needed for the
    // confirmation message.
    const BindingSlot slot = *listening_;
    const KeyMessage refused = bindings_.Bind(slot, key);
    // An empty message means the key was accepted. On a refusal nothing is saved and the slot
    // stays open.
    if (!refused.empty()) {
        // Still waiting: the player may press another key.
        ShowMessage(refused);
        return;
    }
    listening_.reset();
    bindings_.Save();
    ShowMessage(KeyBindings::Bound(slot, key));
    Refresh();
}

// Also ends a wait in progress, so the next key press is not bound to a slot chosen earlier.
void KeyBindingScreen::ClearSecond(int lane) {
    listening_.reset();
    bindings_.ClearSecond(lane);
    bindings_.Save();
    ShowMessage({});
    Refresh();
}

void KeyBindingScreen::ResetToDefaults() {
    listening_.reset();
    // A default-constructed KeyBindings holds the default keys, and saving it overwrites the
    // stored ones.
    bindings_ = KeyBindings{};
    bindings_.Save();
    ShowMessage({"The default keys are back", {}});
    Refresh();
}

void KeyBindingScreen::ShowMessage(const KeyMessage& message) {
    if (!txtMessage) return;
    // A term, so that a change of language translates the message on screen too.
    LocalizedText::Of(*txtMessage).SetTermOfTerms(message.term, message.values, false);
}

void KeyBindingScreen::OnClickBack() {
    listening_.reset();
    GetGameObject().SetActive(false);
    if (onBack) onBack();
}

void KeyBindingScreen::Update() {
    if (!listening_) return;
    for (const KeyEvent& e : Engine::Current().GetInput().KeyEvents()) {
        // Only fresh presses count: releases and the auto-repeat of a held key are skipped.
        if (!e.down || e.repeat) continue;
        Choose(e.key);
        // A refused key leaves the slot waiting, so a later press in the same frame is still
        // tried; an accepted one ends the loop.
        if (!listening_) return;
    }
}

void KeyBindingScreen::Refresh() {
    // PAUSE is the last row, hence the inclusive bound. The label array has five rows, so another
    // lane would need a larger array as well as new entries in the builder's name lists.
    for (int lane = 0; lane <= BindingSlot::PAUSE; ++lane) {
        for (int which = 0; which < 2; ++which) {
            Text* label = keyLabels[static_cast<std::size_t>(lane)][static_cast<std::size_t>(which)];
            // Pause has a single cap, so its second label stays null.
            if (!label) continue;
            const BindingSlot slot{lane, which == 1};
            // Arrow keys are named in the player's language; other caps read as printed.
            LocalizedText::Of(*label).SetTerm(
                listening_ == slot ? "..." : std::string(KeyBindings::Label(bindings_.KeyAt(slot))), false);
        }
    }
}

KeyBindingScreen& BuildKeyBindingScreen(GameObject& parent, std::function<void()> onBack) {
    GameObject& root = ScreenRoot(parent, "panelKeyBindings", "Keys");
    auto& screen = root.AddComponent<KeyBindingScreen>();
    screen.onBack = std::move(onBack);
    LocalizedText::Of(Label(root, "txtKey", "", {0.0f, 360.0f}, {160.0f, 40.0f}, 24.0f, Color::FromHex(0xc9c3ee)))
        .SetTerm("Key");
    LocalizedText::Of(Label(root, "txtSecond", "", {180.0f, 360.0f}, {200.0f, 40.0f}, 24.0f, Color::FromHex(0xc9c3ee)))
        .SetTerm("Second key");

    const char* rows[] = {"Left", "Down", "Up", "Right", "Pause"};
    const char* names[] = {"laneLeft", "laneDown", "laneUp", "laneRight", "pause"};
    float y = 270.0f;
    for (int lane = 0; lane <= BindingSlot::PAUSE; ++lane) {
        GameObject& row = Child(root, names[lane], {0.0f, y}, {600.0f, 100.0f});
        LocalizedText::Of(
            Label(row, "txtLane", "", {-210.0f, 0.0f}, {180.0f, 60.0f}, 32.0f, Color::White(), TextAnchor::MiddleLeft))
            .SetTerm(rows[lane]);
        const int caps = lane == BindingSlot::PAUSE ? 1 : 2;
        for (int which = 0; which < caps; ++which) {
            const BindingSlot slot{lane, which == 1};
            // The slot is captured by value because it lives only for this loop pass, while the
            // screen is a component on the root above these buttons.
            Button& cap =
                MakeButton(row, which == 0 ? "btnKey" : "btnSecondKey", KEY_CAP, {which == 0 ? 0.0f : 180.0f, 0.0f},
                           {160.0f, 80.0f}, [&screen, slot] { screen.Listen(slot); });
            Text& label = Label(cap.GetGameObject(), "txtKey", "", {0.0f, 4.0f}, {150.0f, 60.0f}, 30.0f, INK);
            label.SetOutline(0.0f, INK);
            screen.keyLabels[static_cast<std::size_t>(lane)][static_cast<std::size_t>(which)] = &label;
        }
        if (lane != BindingSlot::PAUSE) {
            MakeButton(row, "btnClear", BUTTON_CLOSE, {285.0f, 0.0f}, {50.0f, 50.0f},
                       [&screen, lane] { screen.ClearSecond(lane); });
        }
        // Rows run from 270 down in steps of 110, which puts pause at -170, above the message at
        // -300.
        y -= 110.0f;
    }
    screen.txtMessage = &Label(root, "txtMessage", "", {0.0f, -300.0f}, {600.0f, 90.0f}, 26.0f, GOLD);
    screen.txtMessage->SetWrap(true);
    CaptionButton(root, "btnDefaults", BUTTON_GRAY, "Defaults", {-150.0f, -420.0f}, {260.0f, 100.0f},
                  [&screen] { screen.ResetToDefaults(); });
    // While waiting for a key, Escape is a key to bind, not the way back.
    MarkEscapeBack(CaptionButton(root, "btnBack", BUTTON_GREEN, "Done", {150.0f, -420.0f}, {260.0f, 100.0f},
                                 [&screen] { screen.OnClickBack(); }),
                   [&screen] { return screen.Listening().has_value(); });
    // The caps have no text yet; Show fills them before the player uses the screen.
    root.SetActive(false);
    return screen;
}

}  // namespace Beatclash::UI::HomeUI
