/*
 * Checks the range of each kind of draw, that seeds differ by default, and that a scoped seed
 * source takes over seeding until its scope ends. A source created without a seed takes the next
 * one when it is made, so an installed counter fixes what all later sources will draw.
 */
#include "src/model/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace Torvane::Model {
namespace {

TEST(RandomSourceTest, DrawsStayInTheirRangesAndReachBothEnds) {
    RandomSource random(7);
    std::set<std::int64_t> counts;
    // Both extremes start inside the range of 0.5 to 1.5, so the checks after the loop pass only
    // if draws came close to each end.
    float lowest = 1;
    float highest = 1;
    for (int i = 0; i < 2000; ++i) {
        const double u = random.NextDouble();
        ASSERT_TRUE(u >= 0.0 && u < 1.0) << u;
        counts.insert(random.NextInt(3, 10));
        const float f = random.NextFloat(0.5f, 1.5f);
        ASSERT_TRUE(f >= 0.5f && f <= 1.5f) << f;
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    // The upper bound of NextInt is excluded: 3 to 10 yields 3 up to 9. An empty range such as 0
    // to 0 returns the bound itself.
    EXPECT_EQ(counts, (std::set<std::int64_t>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_LT(lowest, 0.51f);
    EXPECT_GT(highest, 1.49f);
    EXPECT_EQ(random.NextInt(0, 0), 0);
    EXPECT_EQ(random.NextFloat(2.0f, 2.0f), 2.0f);
}

TEST(RandomSourceTest, SourcesMadeOneAfterTheOtherGetSeedsOfTheirOwn) {
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 1000; ++i) {
        seeds.insert(RandomSource::NextSeed());
    }
    EXPECT_EQ(seeds.size(), 1000u);
}

TEST(RandomSourceTest, AnInstalledSeedSourceReplaysDrawsUntilItGoes) {
    // Makes two sources before drawing, so the result depends on both seeds and on their order.
    const auto draws = [] {
        RandomSource first;
        RandomSource second;
        return std::vector<double>{first.NextDouble(), second.NextDouble()};
    };
    {
        std::uint64_t seed = 0;
        const RandomSource::ScopedSeedSource seeds([&] { return ++seed; });
        const auto replayed = draws();
        // The sources on the right are given their seeds and take none from the counter, which
        // therefore stands at 2 afterwards.
        EXPECT_EQ(replayed, (std::vector<double>{RandomSource(1).NextDouble(), RandomSource(2).NextDouble()}));
        {
            const RandomSource::ScopedSeedSource inner([] { return 9u; });
            EXPECT_EQ(RandomSource::NextSeed(), 9u);
        }
        // Leaving the inner scope brings back the outer source, not the default. Its counter was
        // not touched meanwhile, so it goes on with 3.
        EXPECT_EQ(RandomSource::NextSeed(), 3u);
    }
    EXPECT_NE(draws(), draws());
}

}  // namespace
}  // namespace Torvane::Model
