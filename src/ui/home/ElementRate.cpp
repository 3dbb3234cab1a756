/*
 * Shows one star of the rate panel and plays its sparkles. Lighting and sparkling are separate
 * calls, so a caller that wants both makes both.
 */
#include "ui/home/ElementRate.h"

#include "base/Random.h"
#include "engine/core/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Image.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

// Starts the star unlit, with each burst hidden until SetParticleClickRate picks it.
void ElementRate::Init() {
    SetActiveStar(false);
    for (GameObject* particle : listParticleClickRate) particle->SetActive(false);
}

void ElementRate::SetActiveStar(bool isActive) {
    lit_ = isActive;
    if (imgStar) imgStar->SetSprite(std::string_view(isActive ? sprStarOn : sprStarOff));
}

void ElementRate::SetParticleClickRate() {
    if (listParticleClickRate.empty()) return;
    // With three bursts `last` is 2, and the pick is used directly as an index into the list.
    const int last = static_cast<int>(listParticleClickRate.size()) - 1;
    GameObject& particle =
        *listParticleClickRate[static_cast<std::size_t>(Engine::Current().GetRandom().Range(0, last + 1))];
    particle.SetActive(true);
    TweenManager& tweens = Engine::Current().Tweens();
    tweens.Scale(particle.transform, 1.4f, 0.6f).From(Vec2{0.4f, 0.4f}).SetEase(Ease::OutCubic);
    if (auto* image = particle.GetComponent<Image>()) {
        // Growth and fade both take 0.6 seconds, so the burst is hidden when both have run, ready
        // to be picked again.
        tweens.Fade(*image, 0.0f, 0.6f).From(1.0f).OnComplete([&particle] { particle.SetActive(false); });
    }
}

}  // namespace Beatclash::UI::HomeUI
