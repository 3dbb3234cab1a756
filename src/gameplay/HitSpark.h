// A spark over a receptor: a tap hit bursts once (grows and fades in a quarter second); a
// held note keeps flickering while its pieces are played, until it is put out.
#pragma once

#include "engine/core/Component.h"

namespace Beatclash::GamePlay {

class ArtSprite;

class HitSpark : public Platform::CloneableComponent<HitSpark> {
 public:
    static constexpr float BURST_SECONDS = 0.25f;
    static constexpr float BURST_START_SCALE = 0.8f;
    static constexpr float BURST_END_SCALE = 1.4f;

    ArtSprite* sprite = nullptr;  // on the same object
    float seconds = BURST_SECONDS;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    void Update() override;
    void OnCloned(const Platform::CloneMap& copies) override;

 private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace Beatclash::GamePlay
