// Builds a key of the store from its parts without allocating for keys of ordinary length:
// fixed names, item names (also lower-cased), the game suffix and the current mode's name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class StoreKey {
 public:
    // The key naming the game suffix, and the suffix when that key holds nothing.
    static constexpr std::string_view NAME_GAME_KEY = "NameGame";
    static constexpr std::string_view DEFAULT_NAME_GAME = "_KRT";
    // The mode key's fixed name (it is suffixed) and the mode when it holds nothing.
    static constexpr std::string_view TYPE_MODE_KEY = "TypeMode";
    static constexpr std::string_view DEFAULT_TYPE_MODE = "FreeMode";

    StoreKey() = default;
    explicit StoreKey(std::string_view first) { Add(first); }
    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;

    StoreKey& Add(std::string_view part);
    // The part in ASCII lower case (song names are keyed in lower case).
    StoreKey& AddLower(std::string_view part);
    // The game suffix, read from the store on every call.
    StoreKey& AddSuffix();
    // The member name of the stored play mode ("FreeMode" or "StoryMode"), read on every
    // call; a stored text that names no mode counts as "FreeMode".
    StoreKey& AddMode();

    std::string_view View() const;
    operator std::string_view() const { return View(); }  // NOLINT: keys pass as views
    std::string ToString() const { return std::string(View()); }

 private:
    static constexpr std::size_t INLINE_CAPACITY = 120;
    std::array<char, INLINE_CAPACITY> inline_{};
    std::size_t length_ = 0;
    std::string overflow_;  // used once the key outgrows the inline buffer
};
