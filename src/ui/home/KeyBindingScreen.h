// The key-binding screen: a row per lane with its key and second key, and the pause key.
// Clicking a key cap waits for the next key; a key already in use elsewhere, or one the game
// keeps for itself, is refused with the reason shown, and nothing changes. Every accepted
// change is stored at once; the defaults button puts back the arrows and D F J K.
#pragma once

#include "engine/core/Component.h"
#include "options/KeyBindings.h"

#include <array>
#include <functional>
#include <optional>

namespace Beatclash::Platform {
class GameObject;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class KeyBindingScreen : public Platform::CloneableComponent<KeyBindingScreen> {
 public:
    // The caps' labels, lanes then the pause key: [lane][0 key, 1 second key], pause at [4][0].
    std::array<std::array<Platform::Text*, 2>, 5> keyLabels{};
    Platform::Text* txtMessage = nullptr;
    std::function<void()> onBack;

    KeyBindingScreen() = default;
    KeyBindingScreen(const KeyBindingScreen& other) = default;

    void Show();
    void Update() override;

    // Waits for the key to put at `slot` (clicking the waiting cap again stops waiting).
    void Listen(BindingSlot slot);
    // Puts the key at the slot being listened for, stores the bindings when accepted.
    void Choose(Beatclash::Platform::Key key);
    void ClearSecond(int lane);
    void ResetToDefaults();
    void OnClickBack();

    const KeyBindings& Bindings() const { return bindings_; }
    std::optional<BindingSlot> Listening() const { return listening_; }

 private:
    void Refresh();
    void ShowMessage(const KeyMessage& message);

    KeyBindings bindings_;
    std::optional<BindingSlot> listening_;
};

KeyBindingScreen& BuildKeyBindingScreen(Platform::GameObject& parent, std::function<void()> onBack);

}  // namespace Beatclash::UI::HomeUI
