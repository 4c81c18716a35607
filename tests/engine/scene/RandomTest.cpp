/*
 * Draws from the seeded Random to check the ends of its ranges and that the same seed gives the
 * same sequence.
 */
#include "engine/scene/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Torvane::Engine {
namespace {

TEST(RandomTest, IntegersLeaveOutTheUpperEndAndFloatsStayWithinBothEnds) {
    Random::Seed(11);
    std::set<int> counts;
    for (int i = 0; i < 2000; ++i) {
        counts.insert(Random::Range(3, 10));
        const float x = Random::Range(-13.0f, 10.0f);
        ASSERT_GE(x, -13.0f);
        ASSERT_LE(x, 10.0f);
    }
    // Comparing whole sets checks both ways: 10 never came up, and 2000 draws reached each value
    // from 3 to 9.
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);

    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::Seed(42);
    const auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace Torvane::Engine
