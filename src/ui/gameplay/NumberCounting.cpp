/*
 * Counts a number up on a text with a task that runs each frame and a separate endless pulse on
 * the text's scale. CountNumber prepares the text and starts both; the task adds up its own
 * elapsed time, asks CountedValue what to show, and stops the pulse when the duration is over.
 */
#include "ui/gameplay/NumberCounting.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Text.h"

namespace Beatclash::UI::GamePlayUI {

int CountedValue(const NumberCounting& counting, int target, float elapsed) {
    // Also keeps a zero duration out of the division below, and gives the exact target whatever
    // value the curve ends on.
    if (counting.duration <= 0.0f || elapsed >= counting.duration) return target;
    const float share = elapsed / counting.duration;
    const float shaped = counting.curve ? counting.curve->Evaluate(share) : share;
    // The cast drops the fraction: without a curve, 0.75 s of 1.5 s towards 301 gives 150.5, shown
    // as 150.
    return static_cast<int>(shaped * static_cast<float>(target));
}

Platform::TaskHandle CountNumber(Platform::GameObject& owner, Platform::Text& text, int target,
                                 NumberCounting counting) {
    Platform::Engine& engine = Platform::Engine::Current();
    Platform::GameObject& textObject = text.GetGameObject();
    textObject.SetActive(true);
    text.SetText(counting.prefix + std::to_string(CountedValue(counting, target, 0.0f)));
    Platform::TweenManager& tweens = engine.Tweens();
    // An earlier count on the same text may have left its pulse running, so that is removed and
    // the scale reset before the new pulse starts from 1.
    tweens.KillTarget(textObject.transform);
    textObject.transform.SetLocalScale(1.0f);
    const Platform::TweenHandle pulse = tweens.Scale(textObject.transform, 1.1f, 0.05f)
                                            .SetEase(Platform::Ease::OutCirc)
                                            .SetLoops(-1, Platform::LoopType::Yoyo);
    struct State {
        float elapsed = 0.0f;
        int shown = 0;
    };
    // The callback's captures are const, so the values that change between frames live behind a
    // shared pointer.
    auto state = std::make_shared<State>();
    Platform::Text* label = &text;
    return engine.Tasks().EachFrame(
        [state, label, target, counting = std::move(counting), pulse, &engine]() {
            state->elapsed += static_cast<float>(engine.GetClock().DeltaTime());
            if (state->elapsed >= counting.duration) {
                // The pulse loops without end, so it has to be killed here, and before the scale
                // is reset, which it would otherwise overwrite.
                engine.Tweens().Kill(pulse);
                label->GetGameObject().transform.SetLocalScale(1.0f);
                label->SetText(counting.prefix + std::to_string(target));
                return false;
            }
            const int value = CountedValue(counting, target, state->elapsed);
            // The tick sounds only when the whole number changes. Since shown starts at 0, a value
            // still at 0 makes no tick, and neither does the final step to the target above.
            if (value != state->shown) {
                state->shown = value;
                if (counting.onValueChanged) counting.onValueChanged();
            }
            label->SetText(counting.prefix + std::to_string(value));
            return true;
        },
        &owner, Platform::TaskPhase::EndOfFrame);
}

}  // namespace Beatclash::UI::GamePlayUI
