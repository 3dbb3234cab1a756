// Today's day of the year (1-366) by the engine's clock, as the home screens count days.
#pragma once

namespace Beatclash::UI::HomeUI {

int TodayDayOfYear();

}  // namespace Beatclash::UI::HomeUI
