#include "options/KeyBindings.h"

#include "base/Log.h"
#include "persistence/CustomPlayerPrefs.h"

#include <nlohmann/json.hpp>

using Beatclash::Platform::Key;

namespace {

constexpr const char* LANE_NAMES[KeyBindings::LANE_COUNT] = {"left", "down", "up", "right"};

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
    if (key == Key::Unknown) return std::nullopt;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const LaneBinding& binding = lanes[static_cast<std::size_t>(lane)];
        if (binding.key == key || binding.second == key) return lane;
    }
    return GamepadLane(key);
}

bool KeyBindings::IsPause(Key key) const { return key != Key::Unknown && (key == pause || key == Key::PadStart); }

Key KeyBindings::KeyAt(BindingSlot slot) const {
    if (slot.lane == BindingSlot::PAUSE) return pause;
    if (slot.lane < 0 || slot.lane >= LANE_COUNT) return Key::Unknown;
    const LaneBinding& binding = lanes[static_cast<std::size_t>(slot.lane)];
    return slot.second ? binding.second : binding.key;
}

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

std::string KeyBindings::Bind(BindingSlot slot, Key key) {
    const bool isPause = slot.lane == BindingSlot::PAUSE;
    if (!isPause && (slot.lane < 0 || slot.lane >= LANE_COUNT)) return "There is no such lane";
    if (isPause && slot.second) return "Pausing has one key";
    if (key == Key::Unknown) return "That key cannot be used";
    if (std::string why = Unbindable(key); !why.empty()) return why;
    if (const auto holder = SlotOf(key)) {
        if (*holder == slot) return {};
        return std::string(Label(key)) + " is already " + (holder->lane == BindingSlot::PAUSE ? "the key for " : "") +
               Describe(*holder);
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
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    const auto lanes = record.find("lanes");
    const auto pause = record.find("pause");
    if (lanes == record.end() || pause == record.end() || !lanes->is_array() || lanes->size() != LANE_COUNT) {
        return std::nullopt;
    }
    // Built through Bind, so a stored set that gives one key two jobs is refused as a whole.
    KeyBindings read;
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
            if (*second != Key::Unknown && !read.Bind({lane, true}, *second).empty()) return std::nullopt;
        }
    }
    return read;
}

std::string KeyBindings::Unbindable(Key key) {
    if (IsGamepadKey(key)) return "Gamepad buttons always play the lanes and cannot be moved";
    if (key == Key::Return) return "Return is kept for starting again after a loss";
    if (key == Key::F11) return "F11 is kept for switching full screen";
    if (key == Key::Unknown || key >= Key::Count) return "That key cannot be used";
    return {};
}

std::string KeyBindings::Describe(BindingSlot slot) {
    if (slot.lane == BindingSlot::PAUSE) return "pausing";
    if (slot.lane < 0 || slot.lane >= LANE_COUNT) return "nothing";
    const std::string lane = std::string("the ") + LANE_NAMES[slot.lane] + " lane";
    return slot.second ? "the second key of " + lane : "the key of " + lane;
}

std::string_view KeyBindings::Label(Key key) {
    if (key == Key::Unknown) return "-";
    return Beatclash::Platform::KeyName(key);
}
