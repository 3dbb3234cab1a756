// What the battle asks of a singing character: sing a direction, show a miss, go idle,
// and the win and lose animations. The skeletal characters implement it.
#pragma once

#include <functional>

namespace Beatclash::GamePlay {

class BattleCharacter {
 public:
    virtual ~BattleCharacter() = default;
    // The looping sing animation of direction 0-3, set at once (a request for the
    // animation already playing does not restart it).
    virtual void Sing(int direction) = 0;
    virtual void SingMiss(int direction) = 0;
    virtual void Idle() = 0;
    // True while the idle animation is the one playing.
    virtual bool IsIdle() const = 0;
    virtual void Win() = 0;
    // The lose animation; `done` runs when it has played for its duration.
    virtual void Lose(std::function<void()> done) = 0;
};

}  // namespace Beatclash::GamePlay
