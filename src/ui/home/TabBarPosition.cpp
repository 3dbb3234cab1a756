#include "ui/home/TabBarPosition.h"

#include <algorithm>

namespace Beatclash::UI::HomeUI {

namespace {

// The bar's x that puts its last tab against the right edge.
constexpr float END_OFFSET = 677.25f;
// The bar's x that puts a middle tab in second place.
constexpr float MIDDLE_OFFSET = 56.0f;
constexpr float SCREEN_WIDTH = 720.0f;

}  // namespace

TabBarMove TabBarTarget(int selected, int selecting, int count) {
    const float end = END_OFFSET - static_cast<float>(count) * TAB_WIDTH;
    if (selected >= 3 && selected < count - 3) return {MIDDLE_OFFSET - static_cast<float>(selected) * TAB_WIDTH, true};
    if (selected >= 3 && selected == count - 3) return {end, selecting < selected};
    if (selected >= 3) return {end, false};
    if (selected == 1 && selecting >= 2) return {0.0f, true};
    return {0.0f, false};
}

float TabBarScale(int count) {
    const float width = TAB_WIDTH * static_cast<float>(std::max(count, 1));
    const float fewest = SCREEN_WIDTH / (TAB_WIDTH * static_cast<float>(TABS_ON_SCREEN));
    return std::clamp(SCREEN_WIDTH / width, fewest, 1.0f);
}

float TabBarOnScreen(float targetX, int count) {
    const float scale = TabBarScale(count);
    const float width = TAB_WIDTH * static_cast<float>(count) * scale;
    return std::clamp(targetX * scale, std::min(0.0f, SCREEN_WIDTH - width), 0.0f);
}

}  // namespace Beatclash::UI::HomeUI
