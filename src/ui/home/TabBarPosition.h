// Where the free-mode tab bar scrolls (its x only) to show the selected tab, given the tab
// shown before, and whether it slides there or jumps.
#pragma once

namespace Beatclash::UI::HomeUI {

struct TabBarMove {
    float x = 0.0f;
    bool animate = false;
    bool operator==(const TabBarMove&) const = default;
};

inline constexpr float TAB_WIDTH = 196.0f;
inline constexpr float TAB_BAR_SLIDE_SECONDS = 0.5f;

// `selected` the tab to show, `selecting` the tab shown until now, `count` the tabs.
TabBarMove TabBarTarget(int selected, int selecting, int count);

}  // namespace Beatclash::UI::HomeUI
