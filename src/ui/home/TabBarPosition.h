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

// The bar is drawn smaller so that up to TABS_ON_SCREEN tabs fit the screen's width whole
// (no tab name cut at the right edge); with more it scrolls as above.
inline constexpr int TABS_ON_SCREEN = 5;
float TabBarScale(int count);
// A target x of TabBarTarget for the bar at that scale, kept where the bar covers the
// screen's width (it never scrolls past its first or last tab).
float TabBarOnScreen(float targetX, int count);

}  // namespace Beatclash::UI::HomeUI
