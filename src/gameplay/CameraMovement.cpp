/*
 * Each update picks a target, either from AimCamera or the position stored at start, then moves
 * this object part of the way there and applies the view size.
 */
#include "gameplay/CameraMovement.h"

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "gameplay/CameraAim.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

void CameraMovement::Awake() { instance.Claim(this); }

void CameraMovement::Start() {
    instance.Claim(this);
    _camera = GetGameObject().GetComponent<Platform::Camera>();
    // Wherever the object stands at this moment becomes its resting place, so it must be
    // positioned before Start runs.
    _defaultPos = GetTransform().Position();
}

void CameraMovement::OnDestroy() { instance.Release(this); }

void CameraMovement::Update() {
    Song* song = Song::instance.Get();
    // Without a second player even the view size is not applied; a missing first player just
    // leaves zeros in the input.
    if (!song || !playerTwo) return;
    auto& services = song->Services();
    const float dt = static_cast<float>(clock_->DeltaTime());
    Platform::Vec2 target = _defaultPos;
    if (song->songStarted && !services.LiteMode() && !services.Middlescroll()) {
        CameraAimInput in;
        in.focusOnPlayerOne = focusOnPlayerOne;
        if (playerOne) {
            in.playerOneX = playerOne->Position().x;
            in.playerOneY = playerOne->Position().y;
        }
        in.playerTwoX = playerTwo->Position().x;
        in.playerTwoY = playerTwo->Position().y;
        in.playerOneOffsetX = playerOneOffset.x;
        in.playerOneOffsetY = playerOneOffset.y;
        in.playerTwoOffsetX = playerTwoOffset.x;
        in.playerTwoOffsetY = playerTwoOffset.y;
        const CameraAimResult aim = AimCamera(in, posBoss);
        target = {aim.x, aim.y};
    } else {
        // Only this branch resets the size; while aiming, the field keeps its last value.
        orthographicSize = 5.0f;
    }
    // A one-second move restarted every frame: the camera eases continuously.
    const Platform::Vec2 now = GetTransform().Position();
    // With out-quad easing, a 0.1 s frame covers 1 - 0.9 * 0.9 = 0.19 of the remaining distance.
    GetTransform().SetPosition({StepTowards(now.x, target.x, dt), StepTowards(now.y, target.y, dt)});
    if (_camera) _camera->SetOrthographicSize(orthographicSize);
}

}  // namespace Beatclash::GamePlay
