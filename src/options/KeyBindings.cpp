/*
 * Keeps which key plays which lane and which one pauses, and turns that set into stored text and
 * back. Changes by the player and sets read from storage both go through Bind, which refuses
 * reserved keys and keys that already have a job, so one key cannot end up with two. Messages
 * carry a term and its values untranslated until Text is called, and an empty message means
 * success. Key::Unknown marks an empty slot, so the lookups turn it away before comparing. Gamepad
 * buttons stay outside the stored set and have fixed roles.
 */
#include "options/KeyBindings.h"

#include "base/Log.h"
#include "engine/ui/Localization.h"
#include "persistence/CustomPlayerPrefs.h"

#include <nlohmann/json.hpp>

using Beatclash::Platform::Key;

namespace {

// Terms naming each lane inside a sentence.
constexpr const char* LANE_NAMES[KeyBindings::LANE_COUNT] = {"left lane", "down lane", "up lane", "right lane"};

// One of three sentences about `slot`: the pause key's, a lane key's or a lane's second key's.
// `key` fills "{0}" when given; the lane's name fills the next place.
KeyMessage AboutSlot(BindingSlot slot, std::optional<Key> key, const char* pauseTerm, const char* keyTerm,
                     const char* secondTerm) {
    KeyMessage message;
    // The order of the values matters: with a key given, the key fills {0} and the lane {1};
    // without one, the lane fills {0}.
    if (key) message.values.emplace_back(KeyBindings::Label(*key));
    // A lane out of range also takes the pause sentence, which keeps LANE_NAMES from being read
    // past its ends.
    if (slot.lane == BindingSlot::PAUSE || slot.lane < 0 || slot.lane >= KeyBindings::LANE_COUNT) {
        message.term = pauseTerm;
        return message;
    }
    message.term = slot.second ? secondTerm : keyTerm;
    message.values.emplace_back(LANE_NAMES[slot.lane]);
    return message;
}

// Relies on the gamepad keys standing together in the enum, from PadLeft to PadBack.
bool IsGamepadKey(Key key) { return key >= Key::PadLeft && key <= Key::PadBack; }

std::optional<int> GamepadLane(Key key) {
    switch (key) {
        case Key::PadLeft:
        case Key::PadWest:
            return 0;
        case Key::PadDown:
        case Key::PadSouth:
            return 1;
        case Key::PadUp:
        case Key::PadNorth:
            return 2;
        case Key::PadRight:
        case Key::PadEast:
            return 3;
        default:
            return std::nullopt;
    }
}

// Nothing returned means the entry is invalid, while Key::Unknown means it is validly empty, which
// only callers passing mayBeEmpty can get.
std::optional<Key> ReadKey(const nlohmann::json& value, bool mayBeEmpty) {
    if (mayBeEmpty && (value.is_null() || (value.is_string() && value.get<std::string>().empty()))) return Key::Unknown;
    if (!value.is_string()) return std::nullopt;
    const Key key = Beatclash::Platform::KeyFromName(value.get<std::string>());
    if (key == Key::Unknown || !KeyBindings::Unbindable(key).empty()) return std::nullopt;
    return key;
}

}  // namespace

KeyBindings KeyBindings::Load() {
    const std::string text = CustomPlayerPrefs::GetString(STORE_KEY, "");
    if (text.empty()) return {};
    if (auto stored = FromText(text)) return *stored;
    // Bindings may be loaded many times in one run, so the warning is given only the first time.
    // Empty storage is normal and gives the defaults silently.
    static bool reported = false;
    if (!reported) {
        reported = true;
        Beatclash::Platform::LogWarning(
            "Stored key bindings do not read as a valid set; playing with the default keys");
    }
    return {};
}

void KeyBindings::Save() const { CustomPlayerPrefs::SetString(STORE_KEY, ToText(), true); }

std::optional<int> KeyBindings::LaneOf(Key key) const {
    // A lane with no second key holds Key::Unknown there, so without this test an unknown key
    // would play that lane.
    if (key == Key::Unknown) return std::nullopt;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const LaneBinding& binding = lanes[static_cast<std::size_t>(lane)];
        if (binding.key == key || binding.second == key) return lane;
    }
    return GamepadLane(key);
}

// The gamepad's start button pauses whatever key is bound, as Bind would refuse it.
bool KeyBindings::IsPause(Key key) const { return key != Key::Unknown && (key == pause || key == Key::PadStart); }

Key KeyBindings::KeyAt(BindingSlot slot) const {
    if (slot.lane == BindingSlot::PAUSE) return pause;
    if (slot.lane < 0 || slot.lane >= LANE_COUNT) return Key::Unknown;
    const LaneBinding& binding = lanes[static_cast<std::size_t>(slot.lane)];
    return slot.second ? binding.second : binding.key;
}

// Gamepad buttons are not reported, as they occupy no slot.
std::optional<BindingSlot> KeyBindings::SlotOf(Key key) const {
    if (key == Key::Unknown) return std::nullopt;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        for (bool second : {false, true}) {
            if (KeyAt({lane, second}) == key) return BindingSlot{lane, second};
        }
    }
    if (pause == key) return BindingSlot{BindingSlot::PAUSE, false};
    return std::nullopt;
}

std::string KeyMessage::Text() const {
    auto& words = Beatclash::Platform::Localization::Instance();
    std::vector<std::string> shown;
    shown.reserve(values.size());
    // The values are terms too, such as "left lane", and are translated before they go into the
    // translated sentence.
    for (const std::string& value : values) shown.push_back(words.Translate(value));
    return Beatclash::Platform::Localization::Fill(words.Translate(term), shown);
}

KeyMessage KeyBindings::Bind(BindingSlot slot, Key key) {
    const bool isPause = slot.lane == BindingSlot::PAUSE;
    if (!isPause && (slot.lane < 0 || slot.lane >= LANE_COUNT)) return {"There is no such lane", {}};
    if (isPause && slot.second) return {"Pausing has one key", {}};
    if (key == Key::Unknown) return {"That key cannot be used", {}};
    if (KeyMessage why = Unbindable(key); !why.empty()) return why;
    // Giving a slot the key it already has succeeds without a change. A key held elsewhere is
    // refused rather than moved, and the message names its holder.
    if (const auto holder = SlotOf(key)) {
        if (*holder == slot) return {};
        return AboutSlot(*holder, key, "{0} is already the key for pausing", "{0} is already the key of the {1}",
                         "{0} is already the second key of the {1}");
    }
    if (isPause) {
        pause = key;
    } else {
        LaneBinding& binding = lanes[static_cast<std::size_t>(slot.lane)];
        (slot.second ? binding.second : binding.key) = key;
    }
    return {};
}

void KeyBindings::ClearSecond(int lane) {
    if (lane >= 0 && lane < LANE_COUNT) lanes[static_cast<std::size_t>(lane)].second = Key::Unknown;
}

std::string KeyBindings::ToText() const {
    nlohmann::ordered_json record;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LaneBinding& binding : lanes) {
        // Each lane is written as a pair of names, with an empty string for an unset second key;
        // ReadKey accepts that only in second place.
        list.push_back({std::string(Beatclash::Platform::KeyName(binding.key)),
                        binding.second == Key::Unknown ? std::string()
                                                       : std::string(Beatclash::Platform::KeyName(binding.second))});
    }
    record["lanes"] = std::move(list);
    record["pause"] = std::string(Beatclash::Platform::KeyName(pause));
    return record.dump();
}

std::optional<KeyBindings> KeyBindings::FromText(std::string_view text) {
    if (text.size() > 4096) return std::nullopt;  // a few key names; anything larger is not ours
    // Parsing is asked not to throw: malformed text gives a discarded value, which fails the
    // object test below.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    const auto lanes = record.find("lanes");
    const auto pause = record.find("pause");
    if (lanes == record.end() || pause == record.end() || !lanes->is_array() || lanes->size() != LANE_COUNT) {
        return std::nullopt;
    }
    // Built through Bind, so a stored set that gives one key two jobs is refused as a whole.
    KeyBindings read;
    // The defaults must go first. Otherwise a stored set that moves a default key to another lane
    // would be refused, because that key would still count as taken.
    for (auto& binding : read.lanes) binding = {};
    read.pause = Key::Unknown;
    const auto pauseKey = ReadKey(*pause, false);
    if (!pauseKey || !read.Bind({BindingSlot::PAUSE, false}, *pauseKey).empty()) return std::nullopt;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const nlohmann::json& pair = (*lanes)[static_cast<std::size_t>(lane)];
        if (!pair.is_array() || pair.empty() || pair.size() > 2) return std::nullopt;
        const auto first = ReadKey(pair[0], false);
        if (!first || !read.Bind({lane, false}, *first).empty()) return std::nullopt;
        if (pair.size() == 2) {
            const auto second = ReadKey(pair[1], true);
            if (!second) return std::nullopt;
            // An empty second key skips Bind, which refuses Key::Unknown; the slot is already
            // empty.
            if (*second != Key::Unknown && !read.Bind({lane, true}, *second).empty()) return std::nullopt;
        }
    }
    return read;
}

// An empty result means the key may be bound.
KeyMessage KeyBindings::Unbindable(Key key) {
    if (IsGamepadKey(key)) return {"Gamepad buttons always play the lanes and cannot be moved", {}};
    if (key == Key::Return) return {"{0} is kept for starting again after a loss", {std::string(Label(key))}};
    if (key == Key::F11) return {"{0} is kept for switching full screen", {std::string(Label(key))}};
    if (key == Key::Unknown || key >= Key::Count) return {"That key cannot be used", {}};
    return {};
}

KeyMessage KeyBindings::Asking(BindingSlot slot) {
    return AboutSlot(slot, std::nullopt, "Press a key for pausing", "Press a key for the {0}",
                     "Press a key for the second key of the {0}");
}

KeyMessage KeyBindings::Bound(BindingSlot slot, Key key) {
    return AboutSlot(slot, key, "{0} is now the key for pausing", "{0} is now the key of the {1}",
                     "{0} is now the second key of the {1}");
}

std::string_view KeyBindings::Label(Key key) {
    // An empty slot is shown as a dash instead of a key name.
    if (key == Key::Unknown) return "-";
    return Beatclash::Platform::KeyName(key);
}
