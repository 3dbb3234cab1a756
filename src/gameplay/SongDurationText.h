// The remaining-time label of a battle: whole minutes, a separator, two-digit seconds.
#pragma once

#include <string>

namespace Beatclash::GamePlay {

// The set-up writes "1:05"; the per-frame update writes "1 : 05".
std::string FormatRemainingTime(double remainingSeconds, const char* separator);

}  // namespace Beatclash::GamePlay
