/*
 * Picks the camera's target from the singing side and the opponent's place, and computes the eased
 * step towards it.
 */
#include "gameplay/CameraAim.h"

#include <algorithm>

namespace Beatclash::GamePlay {

CameraAimResult AimCamera(const CameraAimInput& in, int& posBoss) {
    const bool onPlayer = in.focusOnPlayerOne;
    const float targetX = onPlayer ? in.playerOneX : in.playerTwoX;
    const float targetY = onPlayer ? in.playerOneY : in.playerTwoY;
    const float offsetX = onPlayer ? in.playerOneOffsetX : in.playerTwoOffsetX;
    const float offsetY = onPlayer ? in.playerOneOffsetY : in.playerTwoOffsetY;

    if (in.playerTwoY > 0.0f) posBoss = 0;
    CameraAimResult out;
    out.x = targetX + offsetX;
    // This test comes second and wins: an opponent at x -1.6, y 1 sets the flag to 0, then to 1.
    // One at x 0, y 0 meets neither test and keeps the earlier flag.
    if (in.playerTwoX < -0.5f) {
        posBoss = 1;
        out.y = 0.0f;
    } else if (posBoss == 0) {
        if (onPlayer) {
            out.y = 0.0f;
        } else {
            out.x = 0.0f;
            out.y = targetY + offsetY;
        }
    } else {
        out.y = 0.0f;
    }
    return out;
}

float StepTowards(float current, float target, float deltaTime, float duration) {
    if (!(duration > 0.0f)) return target;
    const float t = std::clamp(deltaTime / duration, 0.0f, 1.0f);
    // With t at 0.1 this gives 0.19, so 19 per cent of the remaining way is covered.
    const float eased = t * (2.0f - t);
    return current + (target - current) * eased;
}

}  // namespace Beatclash::GamePlay
