// The weighted pick: zero weights, the fallback to the last index, and the proportions.
#include "economy/RandomByWeight.h"

#include "base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The draw is scaled by the sum of the weights and walked along them. For 0, 2, 0, 2 the sum is 4:
// 0.49 lands at 1.96, inside index 1, while 0.5 lands on 2.0, which already belongs to index 3.
TEST(RandomByWeight, ZeroWeightsAreChosenOnlyAsTheLastFallback) {
    const std::array<float, 3> lastOnly{0, 0, 5};
    for (float u : {0.0f, 0.3f, 0.999f, 1.0f}) EXPECT_EQ(RandomByWeight::ChooseAt(lastOnly, u), 2) << u;

    const std::array<float, 4> middle{0, 2, 0, 2};
    EXPECT_EQ(RandomByWeight::ChooseAt(middle, 0.0f), 1);
    EXPECT_EQ(RandomByWeight::ChooseAt(middle, 0.49f), 1);
    EXPECT_EQ(RandomByWeight::ChooseAt(middle, 0.5f), 3);
    // A draw of exactly 1 walks past every weight: the last index, even at weight 0.
    const std::array<float, 3> firstOnly{5, 0, 0};
    EXPECT_EQ(RandomByWeight::ChooseAt(firstOnly, 0.7f), 0);
    EXPECT_EQ(RandomByWeight::ChooseAt(firstOnly, 1.0f), 2);

    // With a sum of 0 the last index is still returned, but an empty list gives -1, so a caller
    // must check for that before indexing.
    const std::array<float, 3> none{0, 0, 0};
    EXPECT_EQ(RandomByWeight::ChooseAt(none, 0.5f), 2);
    EXPECT_EQ(RandomByWeight::ChooseAt(std::span<const float>{}, 0.5f), -1);
}

// The fixed seed makes the counts repeatable. At 20000 draws the standard deviation of a share is
// below 0.004, so the margin of 0.02 is wide.
TEST(RandomByWeight, PicksFollowTheWeights) {
    Beatclash::Platform::Random random(7);
    const std::array<float, 3> weights{1, 1, 2};
    std::array<int, 3> counts{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(RandomByWeight::Choose(weights, random))];
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.50, 0.02);

    const std::array<float, 2> even{1, 1};
    int zeros = 0;
    for (int i = 0; i < draws; ++i) zeros += RandomByWeight::Choose(even, random) == 0 ? 1 : 0;
    EXPECT_NEAR(zeros / double(draws), 0.5, 0.02);
}
