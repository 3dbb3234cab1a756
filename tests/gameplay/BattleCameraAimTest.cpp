// Where the camera heads: the singing side, and opponents placed above or left of the stage.
#include <gtest/gtest.h>

#include "gameplay/CameraAim.h"

using namespace Beatclash::GamePlay;

TEST(BattleCameraAim, FollowsTheSingingSide) {
    CameraAimInput in;
    in.playerOneX = 2.0f;
    in.playerOneY = -1.0f;
    in.playerOneOffsetX = -0.5f;
    in.playerOneOffsetY = 1.0f;
    in.playerTwoX = -1.5f + 1.2f;
    in.playerTwoY = 0.5f;
    in.playerTwoOffsetX = 0.3f;
    in.playerTwoOffsetY = 0.7f;
    int posBoss = 0;

    in.focusOnPlayerOne = true;
    auto aim = AimCamera(in, posBoss);
    EXPECT_FLOAT_EQ(aim.x, 1.5f);  // the player's x plus offset, at height 0
    EXPECT_FLOAT_EQ(aim.y, 0.0f);

    in.focusOnPlayerOne = false;
    aim = AimCamera(in, posBoss);
    EXPECT_FLOAT_EQ(aim.x, 0.0f);  // an opponent above the stage: centred, at its height
    EXPECT_FLOAT_EQ(aim.y, 1.2f);
    EXPECT_EQ(posBoss, 0);
}

TEST(BattleCameraAim, LeftPlacedOpponentKeepsHeightZeroUntilRaisedAgain) {
    CameraAimInput in;
    in.playerTwoX = -2.0f;
    in.playerTwoY = -0.5f;
    in.playerTwoOffsetX = 1.0f;
    in.playerTwoOffsetY = 3.0f;
    int posBoss = 0;
    auto aim = AimCamera(in, posBoss);
    EXPECT_EQ(posBoss, 1);
    EXPECT_FLOAT_EQ(aim.x, -1.0f);
    EXPECT_FLOAT_EQ(aim.y, 0.0f);

    // Moved right but still not above the stage: the flag holds.
    in.playerTwoX = 0.0f;
    aim = AimCamera(in, posBoss);
    EXPECT_EQ(posBoss, 1);
    EXPECT_FLOAT_EQ(aim.y, 0.0f);

    // Raised above height 0: the opponent framing returns.
    in.playerTwoY = 0.5f;
    aim = AimCamera(in, posBoss);
    EXPECT_EQ(posBoss, 0);
    EXPECT_FLOAT_EQ(aim.x, 0.0f);
    EXPECT_FLOAT_EQ(aim.y, 3.5f);
}

TEST(BattleCameraAim, EachFrameEasesPartWayAndNeverOvershoots) {
    float x = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = StepTowards(x, 10.0f, 1.0f / 60.0f);
        EXPECT_GE(next, x);
        EXPECT_LE(next, 10.0f);
        x = next;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(StepTowards(3.0f, 10.0f, 2.0f), 10.0f);
}
