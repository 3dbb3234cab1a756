/*
 * Collects log lines from a listener and shows the newest ones in an overlay. Install builds the
 * objects and fills the process-wide slot behind Current; Awake registers the listener, which
 * feeds Add on whichever thread logs. Add touches the line buffer under the mutex and sets a flag,
 * and LateUpdate turns the buffer into text when the overlay is open and the flag is set. The
 * widgets are thus not touched from logging threads.
 */
#include "engine/ui/LogConsole.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {
namespace {

LogConsole*& CurrentSlot() {
    static LogConsole* current = nullptr;
    return current;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

// Copies the base part alone. The copy starts with its own mutex, no lines, no listener and null
// widget pointers, which the other methods check for, so it cannot drive the original's overlay.
LogConsole::LogConsole(const LogConsole& other) : CloneableComponent<LogConsole>(other) {}

// Repeats the cleanup of OnDestroy for a console that goes without it. OnDestroy sets listener_ to
// 0, so the listener is not removed twice. The slot is cleared only by the console that occupies
// it; the end of a copy leaves the installed one in place.
LogConsole::~LogConsole() {
    if (listener_ != 0) RemoveLogListener(listener_);
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

LogConsole* LogConsole::Current() { return CurrentSlot(); }

LogConsole& LogConsole::Install(Engine& engine) {
    if (CurrentSlot()) return *CurrentSlot();
    Scene& scene = engine.Scenes().PersistentScene();
    GameObject& root = scene.CreateObject("logConsole");
    root.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
    root.AddComponent<RectTransform>().Stretch();

    // The overlay: the lower half of the screen, dark and see-through, lines from the top.
    GameObject& panel = root.CreateChild("panelLog");
    auto& panelRect = panel.AddComponent<RectTransform>();
    // Anchors are shares of the parent: on a canvas 1000 units high the panel covers the lowest
    // 550. The zero size delta adds nothing to that.
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.55f});
    panelRect.SetSizeDelta({0, 0});
    auto& shade = panel.AddComponent<Image>();
    shade.SetColor(Color{0.05f, 0.04f, 0.1f, 0.82f});
    shade.SetRaycastTarget(true);  // the game underneath is not pressed through it
    GameObject& lines = panel.CreateChild("txtLog");
    auto& linesRect = lines.AddComponent<RectTransform>();
    linesRect.Stretch();
    linesRect.SetSizeDelta({-24, -24});
    auto& text = lines.AddComponent<Text>();
    text.SetFont("DejaVuSans");
    text.SetFontSize(17);
    text.SetAlignment(TextAnchor::LowerLeft);
    text.SetColor(Color{0.92f, 0.92f, 0.96f, 1.0f});
    panel.SetActive(false);

    // The pop-up: a small round-cornered button in the top right corner.
    GameObject& popup = root.CreateChild("btnLogConsole");
    auto& popupRect = popup.AddComponent<RectTransform>();
    // Anchor and pivot both sit in the top right corner, so the offset of -16 leaves a gap of 16
    // units to both edges, and the button extends 88 units left and 56 down from there.
    popupRect.SetAnchor({1.0f, 1.0f});
    popupRect.SetPivot({1.0f, 1.0f});
    popupRect.SetAnchoredPosition({-16, -16});
    popupRect.SetSizeDelta({88, 56});
    auto& face = popup.AddComponent<Image>();
    face.SetColor(Color{0.13f, 0.11f, 0.27f, 0.85f});
    face.SetRaycastTarget(true);
    auto& button = popup.AddComponent<Button>();
    GameObject& label = popup.CreateChild("txtLogConsole");
    label.AddComponent<RectTransform>().Stretch();
    auto& labelText = label.AddComponent<Text>();
    labelText.SetText("LOG");
    labelText.SetFontSize(22);
    labelText.SetAlignment(TextAnchor::MiddleCenter);
    popup.SetActive(false);

    // The component sits on the root, not on the panel or the pop-up, so switching either of those
    // off does not deactivate the object that holds it.
    auto& console = root.AddComponent<LogConsole>();
    console.popup_ = &popup;
    console.panel_ = &panel;
    console.text_ = &text;
    button.onClick.AddListener([&console] { console.ToggleOpen(); });
    CurrentSlot() = &console;
    return console;
}

// The listener captures this, so it has to be removed before the console dies. An id of 0 means
// none is registered, and the test keeps a second Awake from adding another, which would record
// each line twice.
void LogConsole::Awake() {
    if (listener_ == 0) listener_ = AddLogListener([this](LogLevel level, std::string_view text) { Add(level, text); });
}

void LogConsole::OnDestroy() {
    if (listener_ != 0) RemoveLogListener(listener_);
    listener_ = 0;
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

void LogConsole::Add(LogLevel level, std::string_view text) {
    // The line is built before the lock is taken, so other logging threads wait just for the push.
    std::string line = LevelName(level) + WithoutMarkup(text);
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    // One line comes in per call, so dropping one is enough to hold the limit: the 201st line
    // pushes out the first.
    if (lines_.size() > KEPT_LINES) lines_.pop_front();
    changed_ = true;
}

// Removes a tag when its whole name, after an optional slash and up to any equals sign, matches
// the list exactly. Other angle brackets stay: in "a < b <b>x</b>" the first bracket pairs with
// the first '>', giving the name " b <b", which is no tag, so just that one character is copied
// and the scan goes on to find the real tags. The result is "a < b x".
std::string LogConsole::WithoutMarkup(std::string_view text) {
    // The rich-text tags the game's log lines carry: <color=...>, </color>, <b>, </b>, <i>, </i>, <size=...>.
    static constexpr std::string_view TAGS[] = {"color", "b", "i", "size"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool removed = false;
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
                std::string_view name = inside.substr(0, inside.find('='));
                for (auto tag : TAGS) removed = removed || name == tag;
                if (removed) i = close + 1;
            }
        }
        if (!removed) out += text[i++];
    }
    return out;
}

void LogConsole::SetPopupEnabled(bool enabled) {
    if (popup_) popup_->SetActive(enabled);
    if (!enabled) SetOpen(false);  // the overlay goes with its switch
}

bool LogConsole::IsPopupEnabled() const { return popup_ && popup_->ActiveSelf(); }

void LogConsole::SetOpen(bool open) {
    if (!panel_) return;
    panel_->SetActive(open);
    if (open) {
        std::lock_guard lock(mutex_);
        changed_ = true;  // show the lines at once, in this frame's late update
    }
}

bool LogConsole::IsOpen() const { return panel_ && panel_->ActiveSelf(); }

std::vector<std::string> LogConsole::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void LogConsole::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    changed_ = true;
}

// Reads the widget, not the buffer, so after Clear it still returns the old text until LateUpdate
// runs with the overlay open.
std::string LogConsole::ShownText() const { return text_ ? text_->GetText() : std::string(); }

void LogConsole::LateUpdate() {
    // Returning here leaves changed_ as it is, so lines that arrive while the overlay is closed
    // are still pending when it opens.
    if (!IsOpen() || !text_) return;
    std::string shown;
    {
        std::lock_guard lock(mutex_);
        if (!changed_) return;
        changed_ = false;
        std::size_t first = lines_.size() > SHOWN_LINES ? lines_.size() - SHOWN_LINES : 0;
        for (std::size_t i = first; i < lines_.size(); ++i) {
            if (!shown.empty()) shown += '\n';
            shown += lines_[i];
        }
    }
    // Set after the lock is released: the mutex is not recursive, so a line logged by this thread
    // during the call could not be added while it was held.
    text_->SetText(std::move(shown));
}

}  // namespace Beatclash::Platform
