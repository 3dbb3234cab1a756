// The singers: each played note makes its side sing, idle timers bring them back on the
// beat, and before the song starts they dance at random.
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

void Song::EnemyPlayAnimation(int type, bool /*isNoteHold*/) {
    _currentEnemyIdleTimer = enemyIdleTimer;
    for (BattleCharacter* enemy : listEnemy) enemy->Sing(type);
}

void Song::BoyfriendPlayAnimation(int type, bool isHit) {
    if (girlBackground) girlBackground->Sing(type);
    if (boy) {
        if (isHit) {
            boy->Sing(type);
        } else {
            boy->SingMiss(type);
        }
    }
    _currentBoyfriendIdleTimer = boyfriendIdleTimer;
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
    for (BattleCharacter* enemy : listEnemy) {
        _currentEnemyIdleTimer -= deltaTime;
        if (!enemy->IsIdle() && !songStarted && musicPlaying && _currentEnemyIdleTimer <= 0.0f) {
            enemy->Idle();
            _currentEnemyIdleTimer = enemyIdleTimer;
        }
    }
    if (boy) {
        _currentBoyfriendIdleTimer -= deltaTime;
        if (!boy->IsIdle() && !songStarted && musicPlaying && _currentBoyfriendIdleTimer <= 0.0f) {
            boy->Idle();
            if (girlBackground) girlBackground->Idle();
            _currentBoyfriendIdleTimer = boyfriendIdleTimer;
        }
    }
}

}  // namespace Beatclash::GamePlay
