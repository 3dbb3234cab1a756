// When the rate prompt and the cross-promotion prompt are shown after a result. Each has a
// first showing, at the first result whose level counter has reached a start level, and
// after that a showing every `indexShow`-th result. The rate prompt goes first: a result
// that shows it postpones the cross-promotion prompt without counting towards it.
// The counters live in the saved state, so the cadence carries over between runs.
#pragma once

namespace Beatclash::UI::GamePlayUI {

struct PromptCadence {
    int levelStartShow = 0;
    int indexShow = 0;
};

// Decides the rate prompt for this result and moves its stored counters; true: show it.
// `noAds` is the build without ads; a player who has rated is never asked again.
bool CheckRate(const PromptCadence& cadence, bool noAds);

// Decides the cross-promotion prompt for this result and moves its stored counters; true:
// show it. Never when there is nothing to promote or it is installed already, and never
// while the rate prompt is on screen.
bool CheckPush(const PromptCadence& cadence, bool noAds, bool nothingToPromote, bool rateOnScreen);

}  // namespace Beatclash::UI::GamePlayUI
