// The marker of a panel that shows the medium rectangle: when the panel opens, the rectangle
// shows after timeDelayShow seconds of game time (of real time while the game is paused);
// when it closes, or its marker is disabled, the rectangle goes unless another marked panel
// is still open. A panel that closes within its delay shows nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TimedTasks.h"

class ObjectMrect : public Beatclash::Platform::CloneableComponent<ObjectMrect> {
 public:
    float timeDelayShow = 0.0f;

    ObjectMrect() = default;
    ObjectMrect(const ObjectMrect& other) : CloneableComponent(other), timeDelayShow(other.timeDelayShow) {}

    void OnEnable() override;
    void OnDisable() override;

 private:
    Beatclash::Platform::TaskHandle showTask_{};
    double waited_ = 0.0;
};
