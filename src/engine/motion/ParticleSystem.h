// A small particle emitter drawn in the world: a burst of `burstCount` particles at once, or a
// loop that emits `rateOverTime` a second for as long as it plays. Each particle flies off at a
// random speed and direction within the spread, falls with `gravity`, and blends its colour and
// size from start to end over its lifetime. Drawn with `sprite` (or as plain squares without
// one). Particles live in world space, so a moving emitter leaves them behind. Runs on game
// time: a time scale of 0 freezes them. Its own seeded random numbers keep runs repeatable
// without touching the game's generator. Copies (templates, pools) take the settings only.
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Beatclash::Platform {

class ParticleSystem : public CloneableComponent<ParticleSystem, WorldRenderer> {
 public:
    // Settings.
    bool loop = false;
    int burstCount = 20;
    float rateOverTime = 20.0f;  // particles a second while a loop plays
    float lifetimeMin = 0.5f;    // seconds
    float lifetimeMax = 1.0f;
    float speedMin = 100.0f;  // world units a second
    float speedMax = 200.0f;
    float directionDegrees = 90.0f;  // the middle of the spread (90: up)
    float spreadDegrees = 360.0f;    // the whole fan of directions
    Vec2 gravity{0.0f, 0.0f};        // world units a second, each second
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 24.0f;  // world units
    float endSize = 8.0f;
    int maxParticles = 256;
    bool playOnAwake = false;
    std::uint32_t randomSeed = 1;
    Sprite sprite;  // invalid: plain squares

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Starts emitting: a burst now, or the loop from now. Playing again restarts the emission.
    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }  // 0 new, 1 dead
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorAt(float life) const { return Color::Lerp(startColor, endColor, life); }
    float SizeAt(float life) const { return startSize + (endSize - startSize) * life; }

    // Advances the particles by `seconds` (the engine's frame time in Update).
    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void DrawWorld(DrawContext& context) override;

 private:
    float Uniform(float low, float high);

    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    bool emitting_ = false;
    float emitDebt_ = 0.0f;  // fractional particles owed by the loop
};

}  // namespace Beatclash::Platform
