// Input state for the frame: keys held, gone down and gone up this frame (with the event's
// time), pointer presses and releases, application focus and suspension. Whoever owns the
// event source (the SDL event pump windowed, automation scripts and replays headless) pushes
// events; they apply in the input step of the frame, so the whole frame sees one state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Vec2.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

enum class Key : std::uint8_t {
    Unknown,
    Left,
    Down,
    Up,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // A gamepad's d-pad, face buttons (by position) and start button.
    PadLeft,
    PadDown,
    PadUp,
    PadRight,
    PadWest,
    PadSouth,
    PadNorth,
    PadEast,
    PadStart,
    PadBack,
    Count,
};

std::string_view KeyName(Key key);
// "Left", "D", "Escape", "PadStart", ... (case-insensitive); Unknown when not a key.
Key KeyFromName(std::string_view name);

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = false;
    double timeMs = 0.0;  // the clock's real time of the event, in milliseconds
    bool repeat = false;  // a held key's auto-repeat (not a new press)
};

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;  // MOUSE_POINTER for the mouse, otherwise a finger's id
    PointerPhase phase = PointerPhase::Down;
    Vec2 windowPosition{};  // window pixels, top-left origin, y down
    Vec2 canvasPosition{};  // reference-canvas units, centre origin, y up
    double timeMs = 0.0;
};

inline constexpr int MOUSE_POINTER = -1;

// A turn of the mouse wheel over a point: `lines` above zero scroll up (towards the top of
// a list), below zero down, as many rows as the wheel's notches.
struct WheelEvent {
    Vec2 windowPosition{};
    Vec2 canvasPosition{};
    float lines = 0.0f;
};

class Input {
 public:
    // Engine step: clears this frame's presses and releases.
    void BeginFrame();
    // Engine step: applies the events pushed since, in order.
    void ApplyPushed();

    // Event sources.
    void PushKey(Key key, bool down, double timeMs, bool repeat = false);
    void PushPointer(int pointerId, PointerPhase phase, Vec2 windowPosition, double timeMs);
    void PushWheel(Vec2 windowPosition, float lines);
    void PushFocus(bool hasFocus);
    void PushSuspend(bool suspended);
    void RequestQuit() { quitRequested_ = true; }

    // While a full-screen ad is up it takes every key: the queries below see none, and the ad
    // reads CapturedKeyEvents(). Held keys are still tracked, so the state is right afterwards.
    void SetKeysCaptured(bool captured) { keysCaptured_ = captured; }
    bool KeysCaptured() const { return keysCaptured_; }
    const std::vector<KeyEvent>& CapturedKeyEvents() const { return keysCaptured_ ? keyEvents_ : noKeyEvents_; }

    // Keyboard and gamepad.
    bool GetKey(Key key) const { return !keysCaptured_ && held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return !keysCaptured_ && wentDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return !keysCaptured_ && wentUp_[Index(key)]; }
    // The time of this frame's press (or release) of the key, in real milliseconds; nothing
    // when it did not happen this frame.
    std::optional<double> KeyDownTimeMs(Key key) const;
    std::optional<double> KeyUpTimeMs(Key key) const;
    const std::vector<KeyEvent>& KeyEvents() const { return keysCaptured_ ? noKeyEvents_ : keyEvents_; }
    bool AnyKeyDown() const;

    // Pointers: this frame's events (for the pointer routing), and the state of each.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    // This frame's wheel turns, in order.
    const std::vector<WheelEvent>& WheelEvents() const { return wheelEvents_; }
    bool IsPointerDown(int pointerId = MOUSE_POINTER) const;
    Vec2 PointerCanvasPosition(int pointerId = MOUSE_POINTER) const;

    // The window the pointer positions are in; its size maps them to the canvas.
    void SetWindowSize(float width, float height) { fit_ = CanvasFit::ForWindow(width, height); }
    const CanvasFit& Fit() const { return fit_; }

    // Application state; the Changed flags hold for the frame the change arrived in.
    bool HasFocus() const { return hasFocus_; }
    bool IsSuspended() const { return suspended_; }
    bool FocusChanged() const { return focusChanged_; }
    bool SuspendChanged() const { return suspendChanged_; }
    bool QuitRequested() const { return quitRequested_; }

 private:
    struct Pushed {
        enum class Type { Key, Pointer, Focus, Suspend, Wheel } type;
        KeyEvent key;
        PointerEvent pointer;
        bool flag = false;
        WheelEvent wheel{};
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        Vec2 canvas{};
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    PointerState& StateOf(int pointerId);

    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
    std::array<bool, KEY_COUNT> held_{};
    std::array<bool, KEY_COUNT> wentDown_{};
    std::array<bool, KEY_COUNT> wentUp_{};
    std::array<double, KEY_COUNT> downTime_{};
    std::array<double, KEY_COUNT> upTime_{};
    std::vector<KeyEvent> keyEvents_;
    std::vector<KeyEvent> noKeyEvents_;
    bool keysCaptured_ = false;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<WheelEvent> wheelEvents_;
    std::vector<PointerState> pointers_;
    std::vector<Pushed> pushed_;
    CanvasFit fit_;
    bool hasFocus_ = true;
    bool suspended_ = false;
    bool focusChanged_ = false;
    bool suspendChanged_ = false;
    bool quitRequested_ = false;
};

}  // namespace Beatclash::Platform
