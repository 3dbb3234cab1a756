/*
 * Emits, moves and draws short-lived particles held in one vector. Update passes the game clock's
 * frame time to Simulate, which ages and moves the living, removes the dead and then emits what a
 * loop owes. Play and Stop control emission, and DrawWorld works out each particle's size and
 * colour from its age. All random values come from random_, so their order of use decides what a
 * seed produces.
 */
#include "engine/motion/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Beatclash::Platform {

// Settings are listed by hand, so a new one must be added here or copies lose it. Particles,
// emitting_ and emitDebt_ are left out and start fresh.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : CloneableComponent<ParticleSystem, WorldRenderer>(other),
      loop(other.loop),
      burstCount(other.burstCount),
      rateOverTime(other.rateOverTime),
      lifetimeMin(other.lifetimeMin),
      lifetimeMax(other.lifetimeMax),
      speedMin(other.speedMin),
      speedMax(other.speedMax),
      directionDegrees(other.directionDegrees),
      spreadDegrees(other.spreadDegrees),
      gravity(other.gravity),
      startColor(other.startColor),
      endColor(other.endColor),
      startSize(other.startSize),
      endSize(other.endSize),
      maxParticles(other.maxParticles),
      playOnAwake(other.playOnAwake),
      randomSeed(other.randomSeed),
      sprite(other.sprite),
      random_(other.randomSeed) {}

void ParticleSystem::Awake() {
    // Seeds again because randomSeed may have been changed since construction.
    random_.seed(randomSeed);
    // The whole budget at once, so emitting never allocates during play.
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

float ParticleSystem::Uniform(float low, float high) {
    // An empty or reversed range gives `low` and draws no random number.
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void ParticleSystem::Play() {
    emitting_ = true;
    emitDebt_ = 0.0f;
    if (!loop) {
        Emit(burstCount);
        emitting_ = false;  // a burst is emitted whole; what is left is its particles' lives
    }
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    emitDebt_ = 0.0f;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    const Vec2 origin = GetTransform().Position();
    constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120.
        float angle = (directionDegrees + Uniform(-0.5f, 0.5f) * spreadDegrees) * DEGREES;
        float speed = Uniform(speedMin, speedMax);
        Particle particle;
        particle.position = origin;
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.lifetime = Uniform(lifetimeMin, lifetimeMax);
        particles_.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (auto& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so gravity already acts on this step's movement.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_ && loop) {
        // Carries fractions between frames: at 20 a second, 0.08 s owes 1.6, so one is emitted and
        // 0.6 kept. The next such step reaches 2.2 and emits two.
        emitDebt_ += rateOverTime * seconds;
        int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::Update() {
    if (!Engine::HasCurrent()) return;
    Simulate(static_cast<float>(Engine::Current().GetClock().DeltaTime()));
}

void ParticleSystem::DrawWorld(DrawContext& context) {
    if (particles_.empty()) return;
    const Matrix2D& toPixels = context.view;
    // One texture for the largest size the particles reach keeps the cache to one entry.
    const float biggest = std::max(startSize, endSize);
    const Texture* texture = nullptr;
    if (sprite.IsValid()) {
        texture = SpriteDrawing::TextureFor(context.renderer, sprite, toPixels, {biggest, biggest});
        if (!texture) return;  // a missing picture is logged once by the cache
    }
    const UvRect uv = sprite.IsValid() ? sprite.Uv() : UvRect{};
    for (const auto& particle : particles_) {
        const float life = particle.Life();
        const float size = SizeAt(life);
        Color color = ColorAt(life);
        color.a *= context.alpha;
        if (size <= 0.0f || color.a <= 0.0f) continue;
        // Centres the square on the particle: size 24 at (100, 50) has its corner at (88, 38).
        const Rect rect{particle.position - Vec2{size * 0.5f, size * 0.5f}, {size, size}};
        context.renderer.DrawQuad(texture, uv, SpriteDrawing::RectToPixels(toPixels, rect), color);
    }
}

}  // namespace Beatclash::Platform
