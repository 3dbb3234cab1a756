/*
 * Both checks run on separate stored counters and have the same shape: a level threshold opens the
 * first showing, and a count of results decides from then on. Asking changes the stored state, so
 * each check should run once per result.
 */
#include "ui/gameplay/PromptCadence.h"

#include "persistence/VariableSystem.h"

namespace Beatclash::UI::GamePlayUI {

bool CheckRate(const PromptCadence& cadence, bool noAds) {
    if (noAds || VariableSystem::IsRate()) return false;
    if (VariableSystem::IsShowRateFirst()) {
        const int count = VariableSystem::CountMatchShowRate() + 1;
        VariableSystem::CountMatchShowRate(count);
        // With indexShow at 3, the counts 1 and 2 are stored and refused; the third result reaches
        // 3, falls through and sets the count back to 0.
        if (count < cadence.indexShow) return false;
    } else {
        if (VariableSystem::LevelCurrent() < cadence.levelStartShow) return false;
        VariableSystem::IsShowRateFirst(true);
    }
    VariableSystem::CountMatchShowRate(0);
    return true;
}

bool CheckPush(const PromptCadence& cadence, bool noAds, bool nothingToPromote, bool rateOnScreen) {
    if (noAds || nothingToPromote) return false;
    if (VariableSystem::IsShowPushFirst()) {
        // A result that shows the rate prompt does not count towards this one.
        if (rateOnScreen) return false;
        const int count = VariableSystem::CountMatchShowPush() + 1;
        VariableSystem::CountMatchShowPush(count);
        if (count < cadence.indexShow) return false;
    } else {
        // The first-showing flag stays unset here, so the next result can still be the first
        // showing.
        if (VariableSystem::LevelCurrent() < cadence.levelStartShow || rateOnScreen) return false;
        VariableSystem::IsShowPushFirst(true);
    }
    VariableSystem::CountMatchShowPush(0);
    return true;
}

}  // namespace Beatclash::UI::GamePlayUI
