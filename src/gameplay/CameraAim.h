// Where the battle camera heads this frame: towards whichever side is singing, with the
// special framing of opponents placed above the stage or left of it.
#pragma once

namespace Beatclash::GamePlay {

struct CameraAimInput {
    bool focusOnPlayerOne = false;
    float playerOneX = 0.0f, playerOneY = 0.0f;
    float playerTwoX = 0.0f, playerTwoY = 0.0f;
    float playerOneOffsetX = 0.0f, playerOneOffsetY = 0.0f;
    float playerTwoOffsetX = 0.0f, playerTwoOffsetY = 0.0f;
};

struct CameraAimResult {
    float x = 0.0f, y = 0.0f;
};

// `posBoss` is the controller's remembered placement flag: 0 for an opponent above the
// stage, 1 for one standing left of x = -0.5; it is updated here and kept between frames.
CameraAimResult AimCamera(const CameraAimInput& in, int& posBoss);

// One frame of a one-second move towards `target`, restarted from the current position every
// frame: the out-quad ease of a tween evaluated after `deltaTime` seconds.
float StepTowards(float current, float target, float deltaTime, float duration = 1.0f);

}  // namespace Beatclash::GamePlay
