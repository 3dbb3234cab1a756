/*
 * Sweeps an image's fill with a per-frame task that Run starts and ATPause stops, both through the
 * one handle in courotine.
 */
#include "ui/home/ActionToolAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace Beatclash::Platform;

Image* ActionToolAnimation::Target() {
    if (!image) image = GetGameObject().GetComponent<Image>();
    return image;
}

void ActionToolAnimation::Start() {
    started_ = true;
    Run();
    Engine::Current().Tasks().After(
        FIRST_RUN_SECONDS, [this] { ATPause(); }, &GetGameObject());
}

// Every mode other than None restarts the sweep, Kill and Pause included.
void ActionToolAnimation::OnEnable() {
    // The first enabling is followed by Start, which runs the sweep itself.
    if (!started_ || typeEnable == TypeEnable::None) return;
    Run();
}

void ActionToolAnimation::Run() {
    TimedTasks& tasks = Engine::Current().Tasks();
    // Without this stop, two tasks would both advance elapsed_ and the sweep would run too fast.
    tasks.Stop(courotine);
    elapsed_ = 0.0f;
    if (Image* target = Target()) target->SetFillAmount(0.0f);
    courotine = tasks.EachFrame(
        [this] {
            elapsed_ += static_cast<float>(Engine::Current().GetClock().DeltaTime());
            if (Image* target = Target()) target->SetFillAmount(curve.Evaluate(elapsed_ / timeAction));
            // The test follows the fill, so the last step is drawn at or past the curve's end.
            return elapsed_ <= timeAction;
        },
        &GetGameObject(), TaskPhase::EndOfFrame);
}

void ActionToolAnimation::ATPause() { Engine::Current().Tasks().Stop(courotine); }

// A copied pointer would still name the original's image. It is moved to the matching copy, or
// cleared so that Target looks on this object.
void ActionToolAnimation::OnCloned(const CloneMap& copies) {
    auto found = image ? copies.find(&image->GetGameObject()) : copies.end();
    image = found != copies.end() ? found->second->GetComponent<Image>() : nullptr;
}
