/*
 * Turns the battle's state into pictures once a frame. Player only counts its effects up; this
 * view remembers the counters it saw last and plays a spark or particles when one differs, so two
 * hits on a lane within one frame show as one burst.
 */
#include "gameplay/NoteFieldView.h"

#include "engine/motion/ParticleSystem.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/BattleArt.h"
#include "gameplay/HitSpark.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

void NoteFieldView::Update() {
    if (!art || !song) return;
    for (std::size_t d = 0; d < 4; ++d) {
        if (receptors[d])
            receptors[d]->sprite = song->receptorPressed[d] ? &art->receptorPressed[d] : &art->receptor[d];
    }
    const Player* player = Player::instance.Get();
    if (!player) return;
    const PlayerEffects& now = player->effects;
    // Done before the lanes below, so a hold piece hit in the same frame can light its spark
    // again.
    if (now.holdEffectsDestroyed != seen_.holdEffectsDestroyed && lastHold_) {
        lastHold_->Stop();
        lastHold_ = nullptr;
    }
    for (std::size_t d = 0; d < 4; ++d) {
        if (now.tapBursts[d] != seen_.tapBursts[d]) {
            if (tapSparks[d]) tapSparks[d]->Play();
            if (particleClick[d]) particleClick[d]->Play();
        }
        if (now.holdEffects[d] != seen_.holdEffects[d]) {
            if (holdSparks[d]) {
                holdSparks[d]->Play();
                lastHold_ = holdSparks[d];
            }
            if (particleClickHold[d]) particleClickHold[d]->Emit(HOLD_PARTICLES);
        }
    }
    seen_ = now;
}

}  // namespace Beatclash::GamePlay
