/*
 * Queues incoming events and turns them into one steady picture of input per frame. The Push
 * methods only append to pushed_; ApplyPushed later replays that queue in order into held keys,
 * pointer states and the per-frame event lists. BeginFrame has to run before ApplyPushed in each
 * frame, as it clears the one-frame results while leaving lasting state and the queue alone. Key
 * capture filters the key queries, not the tracking, so held_ stays current throughout.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Beatclash::Platform {

namespace {
// Indexed by the numeric value of Key, so the order must match the enum. The assertion below
// checks the count only; two swapped names would still build.
constexpr std::string_view KEY_NAMES[] = {
    "Unknown",  "Left",      "Down",       "Up",       "Right",     "A",       "B",        "C",        "D",
    "E",        "F",         "G",          "H",        "I",         "J",       "K",        "L",        "M",
    "N",        "O",         "P",          "Q",        "R",         "S",       "T",        "U",        "V",
    "W",        "X",         "Y",          "Z",        "0",         "1",       "2",        "3",        "4",
    "5",        "6",         "7",          "8",        "9",         "Space",   "Return",   "Escape",   "Backspace",
    "Tab",      "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",       "F2",
    "F3",       "F4",        "F5",         "F6",       "F7",        "F8",      "F9",       "F10",      "F11",
    "F12",      "PadLeft",   "PadDown",    "PadUp",    "PadRight",  "PadWest", "PadSouth", "PadNorth", "PadEast",
    "PadStart", "PadBack",
};
static_assert(std::size(KEY_NAMES) == static_cast<std::size_t>(Key::Count), "a name for every key");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // unsigned char casts matter, since std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : "Unknown";
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 because index 0 is Unknown, which is also the result when nothing matches. "d"
    // matches "D" at index 8 and gives Key::D.
    for (std::size_t i = 1; i < std::size(KEY_NAMES); ++i) {
        if (SameIgnoringCase(KEY_NAMES[i], name)) return static_cast<Key>(i);
    }
    // Common other spellings.
    if (SameIgnoringCase(name, "Enter")) return Key::Return;
    if (SameIgnoringCase(name, "Esc")) return Key::Escape;
    if (SameIgnoringCase(name, "LeftArrow")) return Key::Left;
    if (SameIgnoringCase(name, "RightArrow")) return Key::Right;
    if (SameIgnoringCase(name, "UpArrow")) return Key::Up;
    if (SameIgnoringCase(name, "DownArrow")) return Key::Down;
    return Key::Unknown;
}

void Input::BeginFrame() {
    wentDown_.fill(false);
    wentUp_.fill(false);
    keyEvents_.clear();
    pointerEvents_.clear();
    wheelEvents_.clear();
    focusChanged_ = false;
    suspendChanged_ = false;
}

void Input::PushKey(Key key, bool down, double timeMs, bool repeat) {
    // Rejecting these here keeps the array index in ApplyPushed within KEY_COUNT.
    if (key == Key::Unknown || key >= Key::Count) return;
    Pushed p{Pushed::Type::Key, {key, down, timeMs, repeat}, {}, false};
    pushed_.push_back(p);
}

void Input::PushPointer(int pointerId, PointerPhase phase, Vec2 windowPosition, double timeMs) {
    Pushed p{Pushed::Type::Pointer,
             {},
             {pointerId, phase, windowPosition, fit_.WindowToCanvas(windowPosition), timeMs},
             false};
    pushed_.push_back(p);
}

void Input::PushWheel(Vec2 windowPosition, float lines) {
    Pushed p{Pushed::Type::Wheel, {}, {}, false};
    p.wheel = {windowPosition, fit_.WindowToCanvas(windowPosition), lines};
    pushed_.push_back(p);
}

void Input::PushFocus(bool hasFocus) { pushed_.push_back({Pushed::Type::Focus, {}, {}, hasFocus}); }

void Input::PushSuspend(bool suspended) { pushed_.push_back({Pushed::Type::Suspend, {}, {}, suspended}); }

// Adds an unseen pointer as not down. The reference points into pointers_, so it holds only until
// the next new pointer is added.
Input::PointerState& Input::StateOf(int pointerId) {
    for (PointerState& s : pointers_) {
        if (s.id == pointerId) return s;
    }
    pointers_.push_back({pointerId, false, {}});
    return pointers_.back();
}

// Folds the queue into the frame's state. A key pressed at 1000 ms and released at 1008 ms within
// one frame ends up not held, yet both wentDown_ and wentUp_ are set, both times are kept and two
// key events are listed.
void Input::ApplyPushed() {
    for (const Pushed& p : pushed_) {
        switch (p.type) {
            case Pushed::Type::Key: {
                const std::size_t i = Index(p.key.key);
                // A repeat or a second press of a held key is not a new press.
                if (p.key.down && !held_[i]) {
                    held_[i] = true;
                    wentDown_[i] = true;
                    downTime_[i] = p.key.timeMs;
                } else if (!p.key.down && held_[i]) {
                    held_[i] = false;
                    wentUp_[i] = true;
                    upTime_[i] = p.key.timeMs;
                } else {
                    // Leaves the switch before the event is listed, so keyEvents_ holds real
                    // changes only. A release of a key that was not held ends here too.
                    break;
                }
                keyEvents_.push_back(p.key);
                break;
            }
            case Pushed::Type::Pointer: {
                PointerState& s = StateOf(p.pointer.pointerId);
                s.canvas = p.pointer.canvasPosition;
                if (p.pointer.phase == PointerPhase::Down) s.down = true;
                if (p.pointer.phase == PointerPhase::Up) s.down = false;
                pointerEvents_.push_back(p.pointer);
                break;
            }
            case Pushed::Type::Wheel:
                wheelEvents_.push_back(p.wheel);
                break;
            case Pushed::Type::Focus:
                // Only a real change raises the flag. Focus lost and regained in the same frame
                // leaves hasFocus_ as it was but focusChanged_ true.
                if (hasFocus_ != p.flag) {
                    hasFocus_ = p.flag;
                    focusChanged_ = true;
                }
                break;
            case Pushed::Type::Suspend:
                if (suspended_ != p.flag) {
                    suspended_ = p.flag;
                    suspendChanged_ = true;
                }
                break;
        }
    }
    pushed_.clear();
    // Fingers that lifted are forgotten; the mouse keeps its place.
    std::erase_if(pointers_, [](const PointerState& s) { return !s.down && s.id != MOUSE_POINTER; });
}

std::optional<double> Input::KeyDownTimeMs(Key key) const {
    // Goes through GetKeyDown because downTime_ keeps old values across frames; this also yields
    // nothing while keys are captured.
    return GetKeyDown(key) ? std::optional<double>(downTime_[Index(key)]) : std::nullopt;
}

std::optional<double> Input::KeyUpTimeMs(Key key) const {
    return GetKeyUp(key) ? std::optional<double>(upTime_[Index(key)]) : std::nullopt;
}

bool Input::AnyKeyDown() const {
    return !keysCaptured_ && std::any_of(wentDown_.begin(), wentDown_.end(), [](bool b) { return b; });
}

bool Input::IsPointerDown(int pointerId) const {
    // An unknown id counts as not down. Key capture has no effect on pointers.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const PointerState& s) { return s.id == pointerId && s.down; });
}

Vec2 Input::PointerCanvasPosition(int pointerId) const {
    for (const PointerState& s : pointers_) {
        if (s.id == pointerId) return s.canvas;
    }
    return {};
}

}  // namespace Beatclash::Platform
