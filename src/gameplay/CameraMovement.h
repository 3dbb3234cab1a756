// The battle camera: eases towards whichever side is singing, or back to its default place
// in lite mode and with the middle scroll.
#pragma once

#include "base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Beatclash::Platform {
class Camera;
class Transform;
class Clock;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {

class CameraMovement : public Platform::CloneableComponent<CameraMovement> {
 public:
    static inline Platform::SingletonSlot<CameraMovement> instance;
    static constexpr int UPDATE_ORDER = 400;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    explicit CameraMovement(const Platform::Clock& clock) : clock_(&clock) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool focusOnPlayerOne = false;
    Platform::Transform* playerOne = nullptr;
    Platform::Vec2 playerOneOffset{};
    Platform::Transform* playerTwo = nullptr;
    Platform::Vec2 playerTwoOffset{};
    float speed = 1.0f;
    Platform::Vec2 _defaultPos{};
    int posBoss = 0;
    Platform::Camera* _camera = nullptr;  // the camera on this object, found when it starts
    float orthographicSize = 5.0f;        // applied to the camera on this object

 private:
    const Platform::Clock* clock_;
};

}  // namespace Beatclash::GamePlay
