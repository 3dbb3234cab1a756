// The rating pop-up of a tap hit: it grows in with a little overshoot, rises and fades out,
// then goes back to its pool. In lite mode it simply shows for `liteTimer` seconds. A lite
// sprite shows nothing.
#pragma once

#include "engine/core/Component.h"

namespace Beatclash::GamePlay {

class ArtSprite;

class RatingObject : public Platform::CloneableComponent<RatingObject> {
 public:
    static constexpr float GROW_SECONDS = 0.1f;
    static constexpr float RISE_SECONDS = 0.95f;
    static constexpr float RISE = 0.5f;
    static constexpr float FADE_DELAY = 0.5f;
    static constexpr float FADE_SECONDS = 0.45f;
    static constexpr float LITE_SECONDS = 0.35f;

    ArtSprite* sprite = nullptr;  // on the same object
    float liteTimer = 0.0f;
    bool isLiteSprite = false;

    // Starts the pop-up where it stands; `hidden` keeps its image off (the video switch).
    void Begin(bool liteMode, bool hidden);
    bool IsShowing() const { return showing_; }

    void Update() override;
    void OnCloned(const Platform::CloneMap& copies) override;

 private:
    void Finish();

    bool showing_ = false;
    bool lite_ = false;
    float elapsed_ = 0.0f;
    float baseY_ = 0.0f;
};

}  // namespace Beatclash::GamePlay
