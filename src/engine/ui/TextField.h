// A one-line text entry: a press focuses it (a press elsewhere ends the edit), typed text
// is appended up to the character limit, Backspace deletes a character and Return ends the
// edit. Its text component shows the words with a blinking caret while focused; the
// placeholder shows while it is empty and not focused.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextSource.h"

namespace Beatclash::Platform {

class Graphic;
class Text;

class TextField : public CloneableComponent<TextField, Selectable>, public TextSource {
 public:
    TextField() = default;
    TextField(const TextField& other);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text, bool notify = true);
    // The most characters (not bytes) it takes; 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    void SetTextComponent(Text* text) {
        textComponent_ = text;
        Refresh();
    }
    void SetPlaceholder(Graphic* placeholder) {
        placeholder_ = placeholder;
        Refresh();
    }
    bool IsFocused() const { return focused_; }
    std::string CurrentText() const override { return text_; }

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool WantsFocus() const override { return true; }
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnTextInput(std::string_view utf8) override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& copies) override;

 private:
    void EndEdit();
    void Backspace();
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    Text* textComponent_ = nullptr;
    Graphic* placeholder_ = nullptr;
    bool focused_ = false;
    bool caretShown_ = false;
};

// The number of characters (UTF-8 code points) in a text.
int CountCharacters(std::string_view utf8);

}  // namespace Beatclash::Platform
