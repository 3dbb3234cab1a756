// The catalogue's enumerations, stored in the key-value store by member name, and the
// conversions between a member and its name in both directions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Beatclash::Data {

// Difficulty of a song.
enum class TypePlay : int { Easy = 0, Normal = 1, Hard = 2 };

// Play mode; mode-scoped keys end with its member name.
enum class NameMode : int { FreeMode = 0, StoryMode = 1 };

enum class TypeSong : int { Normal = 0, Mod = 1 };

// Badge of a song in the free-mode list.
enum class TypeMod : int { Normal = 0, Hot = 1, Hit = 2 };

enum class TypeOpen : int { Open = 0, Close = 1 };

enum class TypeUnlockSong : int { Coin = 0, ADS = 1, LuckyWheel = 2 };

// Which picture of an opponent.
enum class TypeSprite : int { Body = 0, Icon = 1, IconDie = 2 };

// Kind of skin-shop item.
enum class TypeElement : int { Skin = 0, Coin = 1 };

// How a skin is obtained.
enum class TypeGetSkin : int { Coin = 0, LuckyWheel = 1, ADS = 2 };

// Kind of reward of a daily-gift card (Coin and Heart pay) and, 8 bits wide, of a lucky-wheel
// segment.
enum class TypeGift : int { None = 0, Coin = 1, Heart = 2, Skin = 3 };
enum class TypeGiftLuckyWheel : std::uint8_t { None = 0, Coin = 1, Heart = 2, Skin = 3 };

// Opponent identity, one member per opponent of the roster.
enum class NameBoss : int {
    Boss00,
    Boss01,
    Boss02,
    Boss03,
    Boss04,
    Boss05,
    Boss06,
    Boss07,
    Boss08,
    Boss09,
    Boss10,
    Boss11,
    Boss12,
    Boss13,
    Boss14,
    Boss15,
    Boss16,
    Boss17,
    Boss18,
    Boss19,
    Boss20,
    Boss21,
    Boss22,
    Boss23,
    Boss24,
    Boss25,
    Boss26,
    Boss27,
    Boss28,
    Boss29,
    Boss30,
    Boss31,
    Boss32,
    Boss33,
    Boss34,
    Boss35,
    Boss36,
    Boss37,
    Boss38,
    Boss39,
};

// Member names indexed by value; every enumeration here is numbered 0, 1, 2, ...
template <typename E>
struct EnumNames;

template <>
struct EnumNames<TypePlay> {
    static constexpr std::array<std::string_view, 3> names{"Easy", "Normal", "Hard"};
};
template <>
struct EnumNames<NameMode> {
    static constexpr std::array<std::string_view, 2> names{"FreeMode", "StoryMode"};
};
template <>
struct EnumNames<TypeSong> {
    static constexpr std::array<std::string_view, 2> names{"Normal", "Mod"};
};
template <>
struct EnumNames<TypeMod> {
    static constexpr std::array<std::string_view, 3> names{"Normal", "Hot", "Hit"};
};
template <>
struct EnumNames<TypeOpen> {
    static constexpr std::array<std::string_view, 2> names{"Open", "Close"};
};
template <>
struct EnumNames<TypeUnlockSong> {
    static constexpr std::array<std::string_view, 3> names{"Coin", "ADS", "LuckyWheel"};
};
template <>
struct EnumNames<TypeSprite> {
    static constexpr std::array<std::string_view, 3> names{"Body", "Icon", "IconDie"};
};
template <>
struct EnumNames<TypeElement> {
    static constexpr std::array<std::string_view, 2> names{"Skin", "Coin"};
};
template <>
struct EnumNames<TypeGetSkin> {
    static constexpr std::array<std::string_view, 3> names{"Coin", "LuckyWheel", "ADS"};
};
template <>
struct EnumNames<TypeGift> {
    static constexpr std::array<std::string_view, 4> names{"None", "Coin", "Heart", "Skin"};
};
template <>
struct EnumNames<TypeGiftLuckyWheel> {
    static constexpr std::array<std::string_view, 4> names{"None", "Coin", "Heart", "Skin"};
};
template <>
struct EnumNames<NameBoss> {
    static constexpr std::array<std::string_view, 40> names{
        "Boss00", "Boss01", "Boss02", "Boss03", "Boss04", "Boss05", "Boss06", "Boss07", "Boss08", "Boss09",
        "Boss10", "Boss11", "Boss12", "Boss13", "Boss14", "Boss15", "Boss16", "Boss17", "Boss18", "Boss19",
        "Boss20", "Boss21", "Boss22", "Boss23", "Boss24", "Boss25", "Boss26", "Boss27", "Boss28", "Boss29",
        "Boss30", "Boss31", "Boss32", "Boss33", "Boss34", "Boss35", "Boss36", "Boss37", "Boss38", "Boss39"};
};

// Number of members of E.
template <typename E>
inline constexpr std::size_t EnumCount = EnumNames<E>::names.size();

// The member's name; empty for a value that names no member (a cast out of range).
template <typename E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<long long>(value);
    if (index < 0 || index >= static_cast<long long>(EnumCount<E>)) return {};
    return EnumNames<E>::names[static_cast<std::size_t>(index)];
}

// The member with exactly this name (case-sensitive), or nothing.
template <typename E>
constexpr std::optional<E> TryParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumCount<E>; ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Stored enumerations read this way: a text that names no member reads as member 0.
template <typename E>
constexpr E ParseEnumOrFirst(std::string_view name) {
    return TryParseEnum<E>(name).value_or(static_cast<E>(0));
}

}  // namespace Beatclash::Data
