#include "ui/home/TabBarPosition.h"

namespace Beatclash::UI::HomeUI {

namespace {

// The bar's x that puts its last tab against the right edge.
constexpr float END_OFFSET = 677.25f;
// The bar's x that puts a middle tab in second place.
constexpr float MIDDLE_OFFSET = 56.0f;

}  // namespace

TabBarMove TabBarTarget(int selected, int selecting, int count) {
    const float end = END_OFFSET - static_cast<float>(count) * TAB_WIDTH;
    if (selected >= 3 && selected < count - 3) return {MIDDLE_OFFSET - static_cast<float>(selected) * TAB_WIDTH, true};
    if (selected >= 3 && selected == count - 3) return {end, selecting < selected};
    if (selected >= 3) return {end, false};
    if (selected == 1 && selecting >= 2) return {0.0f, true};
    return {0.0f, false};
}

}  // namespace Beatclash::UI::HomeUI
