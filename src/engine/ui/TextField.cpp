/*
 * Edits one line of UTF-8 text and mirrors it into a text component and a placeholder. Typed text
 * and Backspace both end in SetText, which applies the limit, refreshes the display and reports
 * the change. Gaining focus opens an edit; losing it, pressing Return or being disabled closes it
 * through EndEdit. Limits count code points, not bytes.
 */
#include "engine/ui/TextField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {
namespace {

// In UTF-8 the bytes after a character's first look like 10xxxxxx: "é" is C3 A9, and only A9
// passes.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int CountCharacters(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// The copy starts unfocused and without a caret; its component pointers still aim at the
// original's until OnCloned remaps them.
TextField::TextField(const TextField& other)
    : CloneableComponent<TextField, Selectable>(other),
      TextSource(),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

void TextField::SetText(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        // Cut at a character boundary.
        int count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!IsContinuationByte(text[i]) && count++ == characterLimit_) {
                text.resize(i);
                break;
            }
        }
    }
    // Compared after the cut, so input that only overruns the limit reports nothing.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void TextField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void TextField::OnFocusGained() {
    if (!IsInteractable()) return;
    focused_ = true;
    Refresh();
}

void TextField::OnFocusLost() {
    if (focused_) EndEdit();
}

void TextField::EndEdit() {
    // Cleared first, so Refresh drops the caret and a focus loss raised by an onEndEdit handler
    // does not end the edit twice.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void TextField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    std::string typed;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed.push_back(c);  // no control characters
    }
    if (characterLimit_ > 0) {
        // With a limit of 5 and "abc" held, room is 2: typing "déf" is cut at byte 3, leaving
        // "dé".
        const int room = characterLimit_ - CountCharacters(text_);
        if (room <= 0) return;
        int count = 0;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (!IsContinuationByte(typed[i]) && count++ == room) {
                typed.resize(i);
                break;
            }
        }
    }
    if (!typed.empty()) SetText(text_ + typed);
}

void TextField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) --end;
    SetText(text_.substr(0, end));
}

void TextField::Update() {
    if (!focused_) return;
    const Input& input = Engine::Current().GetInput();
    for (const KeyEvent& event : input.KeyEvents()) {
        if (!event.down) continue;
        if (event.key == Key::Backspace) Backspace();
        if (event.key == Key::Return) {
            EndEdit();
            return;
        }
    }
    // Half a second on, half off, on real time so a paused game still shows it.
    const bool caret = std::fmod(Engine::Current().GetClock().RealTime(), 1.0) < 0.5;
    if (caret != caretShown_) Refresh();
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) EndEdit();
}

// The caret exists only in the displayed string; text_ never gains it. With no current engine
// there is no clock to read, so the caret stays hidden.
void TextField::Refresh() {
    caretShown_ = focused_ && Engine::HasCurrent() && std::fmod(Engine::Current().GetClock().RealTime(), 1.0) < 0.5;
    if (textComponent_) textComponent_->SetText(caretShown_ ? text_ + "|" : text_);
    if (placeholder_) placeholder_->SetEnabled(text_.empty() && !focused_);
}

void TextField::OnCloned(const CloneMap& copies) {
    Selectable::OnCloned(copies);
    // A component whose object was not copied too becomes null, so the copy never writes into the
    // original's.
    auto text = textComponent_ ? copies.find(&textComponent_->GetGameObject()) : copies.end();
    textComponent_ = text != copies.end() ? text->second->GetComponent<Text>() : nullptr;
    auto placeholder = placeholder_ ? copies.find(&placeholder_->GetGameObject()) : copies.end();
    placeholder_ = placeholder != copies.end() ? placeholder->second->GetComponent<Graphic>() : nullptr;
}

}  // namespace Beatclash::Platform
