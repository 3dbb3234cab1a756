// Which keys play the four lanes and which key pauses the battle. Each lane has a key and an
// optional second key; the defaults are the arrow keys and D F J K, with Escape to pause. A
// gamepad's d-pad and face buttons (west, south, north, east) always play the lanes and its
// start button always pauses. The bindings are one JSON record under "KeyBindings"; replays
// name lanes, not keys, so rebinding never changes what a replay plays.
#pragma once

#include "engine/core/Input.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A message for the player: a term whose placeholders are filled with other terms (a key cap
// such as "Up", a lane such as "left lane"), so that each is translated. Empty: no message.
struct KeyMessage {
    std::string term;
    std::vector<std::string> values;

    bool empty() const { return term.empty(); }
    // The words in the current language.
    std::string Text() const;
};

// A place a key can be bound to: a lane's key or second key, or the pause key.
struct BindingSlot {
    static constexpr int PAUSE = 4;  // `lane` of the pause key
    int lane = 0;                    // 0 left, 1 down, 2 up, 3 right, or PAUSE
    bool second = false;             // the lane's second key

    bool operator==(const BindingSlot&) const = default;
};

struct LaneBinding {
    Beatclash::Platform::Key key = Beatclash::Platform::Key::Unknown;
    Beatclash::Platform::Key second = Beatclash::Platform::Key::Unknown;  // Unknown: none

    bool operator==(const LaneBinding&) const = default;
};

class KeyBindings {
 public:
    using Key = Beatclash::Platform::Key;

    static constexpr std::string_view STORE_KEY = "KeyBindings";
    static constexpr int LANE_COUNT = 4;

    std::array<LaneBinding, LANE_COUNT> lanes{
        {{Key::Left, Key::D}, {Key::Down, Key::F}, {Key::Up, Key::J}, {Key::Right, Key::K}}};
    Key pause = Key::Escape;

    bool operator==(const KeyBindings&) const = default;

    // The stored bindings; the defaults when none are stored or the record does not read as a
    // valid set (logged once).
    static KeyBindings Load();
    // Stores the record and flushes the store.
    void Save() const;

    // The lane a key plays: a bound key or a gamepad lane button.
    std::optional<int> LaneOf(Key key) const;
    // The bound pause key or the gamepad's start button.
    bool IsPause(Key key) const;

    Key KeyAt(BindingSlot slot) const;
    // Puts `key` at `slot`. Returns an empty message when done; otherwise the reason it was
    // refused, for the player ("D is already the second key of the left lane"), and nothing
    // changes. A key already at that very slot is accepted as it is.
    KeyMessage Bind(BindingSlot slot, Key key);
    // Removes a lane's second key (a lane's key and the pause key cannot be left empty).
    void ClearSecond(int lane);

    // The slot that already holds `key`, if any.
    std::optional<BindingSlot> SlotOf(Key key) const;

    // The record as text ({"lanes": [["Left", "D"], ...], "pause": "Escape"}) and back; a text
    // that names an unknown or unbindable key, or one key twice, reads as nothing.
    std::string ToText() const;
    static std::optional<KeyBindings> FromText(std::string_view text);

    // Why a key cannot be bound at all (gamepad buttons, keys the game keeps for itself);
    // empty when it can.
    static KeyMessage Unbindable(Key key);
    // "Press a key for the second key of the up lane", while waiting for the key of `slot`.
    static KeyMessage Asking(BindingSlot slot);
    // "D is now the key of the left lane", once bound.
    static KeyMessage Bound(BindingSlot slot, Key key);
    // The key's name as the player reads it on a key cap ("Left", "D", "Space"); a term, so
    // that arrow keys are named in the player's language.
    static std::string_view Label(Key key);
};
