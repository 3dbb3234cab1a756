// Fades, disables or lets the pointer through a whole branch of the interface at once:
// its alpha multiplies every graphic below it, and with interactable off no button below
// it responds; with blocksRaycasts off the pointer passes through the branch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenTargets.h"

namespace Beatclash::Platform {

class CanvasGroup : public CloneableComponent<CanvasGroup>, public AlphaTarget {
 public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    float TweenAlpha() const override { return alpha_; }
    void SetTweenAlpha(float alpha) override { SetAlpha(alpha); }

 private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Beatclash::Platform
