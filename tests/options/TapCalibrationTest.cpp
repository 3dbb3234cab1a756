// The input offset from taps along the click track: a late player with jitter is measured
// to within 2 ms, outliers are dropped, and too few taps give no figure.
#include "options/TapCalibration.h"

#include <gtest/gtest.h>

#include <random>

TEST(TapCalibrationTest, AFortyMillisecondsLatePlayerWithJitterMeasuresFortyAndOutliersAreDropped) {
    struct Case {
        double lateMs;
        double jitterMs;  // standard deviation of each tap
        unsigned seed;
    };
    // A steady player's taps spread by a few milliseconds; twelve bars of four give the median
    // to well within 2 ms.
    const Case cases[] = {{40.0, 4.0, 1}, {40.0, 3.0, 2}, {-25.0, 4.0, 3}, {0.0, 4.0, 4}, {120.0, 4.0, 5}};
    for (const auto& c : cases) {
        TapCalibration calibration(1000.0, 100.0);
        std::mt19937 random(c.seed);
        std::normal_distribution<double> jitter(0.0, c.jitterMs);
        for (long beat = 0; beat < 48; ++beat) calibration.Tap(calibration.BeatTime(beat) + c.lateMs + jitter(random));
        // A missed beat answered half a beat late, a double tap, a tap far ahead.
        calibration.Tap(calibration.BeatTime(10) + 240.0);
        calibration.Tap(calibration.BeatTime(12) + c.lateMs + 140.0);
        calibration.Tap(calibration.BeatTime(20) - 200.0);
        const TapOffsetResult result = calibration.Result();
        ASSERT_TRUE(result.offsetMs) << c.lateMs;
        EXPECT_NEAR(*result.offsetMs, c.lateMs, 2.0) << "late " << c.lateMs << " jitter " << c.jitterMs;
        EXPECT_EQ(result.dropped, 3) << "late " << c.lateMs << " jitter " << c.jitterMs;
        EXPECT_EQ(result.used, 48);
    }
}

TEST(TapCalibrationTest, TapsAreMeasuredFromTheNearestBeatAndTooFewGiveNoFigure) {
    TapCalibration calibration(500.0, 120.0);  // a beat every 500 ms
    EXPECT_DOUBLE_EQ(calibration.BeatMs(), 500.0);
    EXPECT_EQ(calibration.NearestBeat(740.0), 0);
    EXPECT_EQ(calibration.NearestBeat(760.0), 1);
    EXPECT_EQ(calibration.NearestBeat(0.0), 0) << "never before the first beat";
    for (int i = 0; i < TapCalibration::MIN_TAPS - 1; ++i) calibration.Tap(calibration.BeatTime(i) - 20.0);
    EXPECT_FALSE(calibration.Result().offsetMs) << "seven taps are not enough";
    calibration.Tap(calibration.BeatTime(9) - 20.0);
    ASSERT_TRUE(calibration.Result().offsetMs);
    EXPECT_FLOAT_EQ(*calibration.Result().offsetMs, -20.0f) << "early taps give a negative offset";
    calibration.Clear();
    EXPECT_EQ(calibration.TapCount(), 0);
    EXPECT_FALSE(calibration.Result().offsetMs);
}
