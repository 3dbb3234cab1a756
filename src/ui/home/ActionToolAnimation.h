// Fills an image along a curve over `timeAction` seconds (end of every frame), for the
// sweeping shine on buttons and bars. The first start runs the sweep only half a second;
// each later enabling restarts it from empty unless the mode is None.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TimedTasks.h"
#include "engine/motion/AnimationCurve.h"

namespace Beatclash::Platform {
class Image;
}

class ActionToolAnimation : public Beatclash::Platform::CloneableComponent<ActionToolAnimation> {
 public:
    enum class TypeEnable { None = 0, Restart = 1, Kill = 2, Pause = 3 };

    Beatclash::Platform::AnimationCurve curve = Beatclash::Platform::AnimationCurve::Linear01();
    float timeAction = 1.0f;
    TypeEnable typeEnable = TypeEnable::Restart;
    Beatclash::Platform::Image* image = nullptr;  // the image on this object when not set
    Beatclash::Platform::TaskHandle courotine{};

    static constexpr double FIRST_RUN_SECONDS = 0.5;

    ActionToolAnimation() = default;
    ActionToolAnimation(const ActionToolAnimation& other) : CloneableComponent(other) { courotine = {}; }

    void Start() override;
    void OnEnable() override;
    void OnCloned(const Beatclash::Platform::CloneMap& copies) override;

    void ATPause();
    void ATKill() {}

 private:
    void Run();
    Beatclash::Platform::Image* Target();

    bool started_ = false;
    float elapsed_ = 0.0f;
};
