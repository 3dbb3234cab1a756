// Keeps the note field's pictures in step with the battle: each receptor shows its pressed
// picture while its lane is pressed, and the player's hits light the sparks over the receptors
// (a burst per tap, a flicker per hold piece, put out when the controller drops its hold effect).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "gameplay/Player.h"

namespace Beatclash::GamePlay {

struct BattleArt;
class ArtSprite;
class HitSpark;
class Song;
}  // namespace Beatclash::GamePlay

namespace Beatclash::Platform {
class ParticleSystem;
}

namespace Beatclash::GamePlay {

class NoteFieldView : public Platform::CloneableComponent<NoteFieldView> {
 public:
    // After the input scan, so this frame's hits show in this frame's picture.
    static constexpr int UPDATE_ORDER = 500;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    const BattleArt* art = nullptr;
    Song* song = nullptr;
    std::array<ArtSprite*, 4> receptors{};
    std::array<HitSpark*, 4> tapSparks{};
    std::array<HitSpark*, 4> holdSparks{};
    // Sparkles flying off a hit: a burst per tap, a few per hold piece.
    std::array<Platform::ParticleSystem*, 4> particleClick{};
    std::array<Platform::ParticleSystem*, 4> particleClickHold{};
    static constexpr int HOLD_PARTICLES = 2;

    void Update() override;

 private:
    PlayerEffects seen_{};
    HitSpark* lastHold_ = nullptr;
};

}  // namespace Beatclash::GamePlay
