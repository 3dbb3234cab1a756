// The singers: each played note makes its side sing, idle timers bring them back on the
// beat, and before the song starts they dance at random.
#include "gameplay/Boy.h"
#include "gameplay/Enemy.h"
#include "gameplay/GirlBackground.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

namespace {
// Whether a character's playing animation is (a form of) its idle.
bool Idles(const BaseAnimation& animation) {
    return animation.CurrentAnimationName().find(animation.GetStringIdle()) != std::string_view::npos;
}
}  // namespace

void Song::EnemyPlayAnimation(int type, bool /*isNoteHold*/) {
    _currentEnemyIdleTimer = enemyIdleTimer;
    for (Enemy* enemy : listEnemy) {
        if (enemy->enemyAnim) enemy->enemyAnim->SetAction(type, true, 0.0f);
    }
}

void Song::BoyfriendPlayAnimation(int type, bool isHit) {
    if (girlBackground && girlBackground->girlAnim) girlBackground->girlAnim->SetAction(type, true, 0.0f);
    if (boy && boy->boyAnimation) {
        if (isHit) {
            boy->boyAnimation->SetAction(type, true, 0.0f);
        } else {
            boy->boyAnimation->SetActionMiss(type, true, 0.0f, nullptr);
        }
    }
    _currentBoyfriendIdleTimer = boyfriendIdleTimer;
}

void Song::PlayIdleEnemies() {
    for (Enemy* enemy : listEnemy) {
        if (enemy->enemyAnim) enemy->enemyAnim->SetIdle(true);
    }
}

void Song::PlayIdleBoy() {
    if (boy && boy->boyAnimation) boy->boyAnimation->SetIdle(true);
    if (girlBackground && girlBackground->girlAnim) girlBackground->girlAnim->SetIdle(true);
}

void Song::AnimateNote(int /*player*/, int type, const std::string& /*animName*/, bool isStateAnim) {
    if (type >= 0 && type < 4) receptorPressed[static_cast<std::size_t>(type)] = isStateAnim;
}

void Song::RandomDances(float deltaTime) {
    _bfRandomDanceTimer -= deltaTime;
    if (_bfRandomDanceTimer <= 0.0f) {
        BoyfriendPlayAnimation(engine_.random.Range(0, 4), true);
        _bfRandomDanceTimer = engine_.random.Range(0.5f, 3.0f);
    }
    _enemyRandomDanceTimer -= deltaTime;
    if (_enemyRandomDanceTimer <= 0.0f) {
        EnemyPlayAnimation(engine_.random.Range(0, 4), false);
        _enemyRandomDanceTimer = engine_.random.Range(0.5f, 3.0f);
    }
}

// Outside play (the music running before the song has started) a singer that is not idle
// goes back to idle once its timer has run out.
void Song::IdleReturns(float deltaTime) {
    const bool musicPlaying = !musicSources.empty() && musicSources[0]->IsPlaying();
    for (Enemy* enemy : listEnemy) {
        _currentEnemyIdleTimer -= deltaTime;
        if (!enemy->enemyAnim) continue;
        if (!Idles(*enemy->enemyAnim) && !songStarted && musicPlaying && _currentEnemyIdleTimer <= 0.0f) {
            enemy->enemyAnim->SetIdle(true);
            _currentEnemyIdleTimer = enemyIdleTimer;
        }
    }
    if (boy && boy->boyAnimation) {
        _currentBoyfriendIdleTimer -= deltaTime;
        if (!Idles(*boy->boyAnimation) && !songStarted && musicPlaying && _currentBoyfriendIdleTimer <= 0.0f) {
            PlayIdleBoy();
            _currentBoyfriendIdleTimer = boyfriendIdleTimer;
        }
    }
}

}  // namespace Beatclash::GamePlay
