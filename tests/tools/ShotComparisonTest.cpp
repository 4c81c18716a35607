/*
 * Checks how two pictures are compared and how the result is put into words. Each test builds
 * uniform grey pictures, compares them, and checks both the share of changed pixels and the
 * description.
 */
#include "tools/shotdiff/ShotComparison.h"

#include <gtest/gtest.h>

namespace Torvane::ShotDiff {
namespace {

// Makes an opaque picture with the same grey in all three colour channels.
Engine::Picture Filled(int width, int height, std::uint8_t grey) {
    Engine::Picture picture(width, height);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = grey;
        picture.rgba[i + 3] = 255;
    }
    return picture;
}

TEST(ShotComparisonTest, CountsThePixelsThatMovedPastTheWobble) {
    const Engine::Picture kept = Filled(10, 10, 100);
    Engine::Picture fresh = kept;
    // The tolerance is inclusive: a channel that differs by exactly this much is ignored, and one
    // step more counts.
    fresh.Pixel(0, 0)[0] = 100 + kChannelTolerance;  // an anti-aliased edge: not a change
    fresh.Pixel(1, 2)[2] = 100 + kChannelTolerance + 1;
    fresh.Pixel(4, 1)[3] = 0;  // alpha counts too

    const ShotDifference difference = Compare(kept, fresh);

    EXPECT_TRUE(difference.sameSize);
    // Two of the 100 pixels changed. The box spans x 1 to 4 and y 1 to 2 with both ends included,
    // although neither of its printed corners changed itself.
    EXPECT_DOUBLE_EQ(difference.changedShare, 0.02);
    EXPECT_EQ(Describe(difference, kept, fresh), "10x10, 2.00 % of the pixels changed, within (1, 1)-(4, 2)");
}

TEST(ShotComparisonTest, EqualShotsChangeNothing) {
    const Engine::Picture kept = Filled(4, 4, 7);

    const ShotDifference difference = Compare(kept, kept);

    EXPECT_DOUBLE_EQ(difference.changedShare, 0.0);
    EXPECT_EQ(Describe(difference, kept, kept), "4x4, no pixel changed");
}

TEST(ShotComparisonTest, ShotsOfAnotherSizeDifferWhole) {
    const Engine::Picture kept = Filled(10, 10, 0);
    const Engine::Picture fresh = Filled(10, 12, 0);

    const ShotDifference difference = Compare(kept, fresh);

    EXPECT_FALSE(difference.sameSize);
    // The share is 1 even though the rows common to both pictures are equal.
    EXPECT_DOUBLE_EQ(difference.changedShare, 1.0);
    EXPECT_EQ(Describe(difference, kept, fresh), "kept 10x10, fresh 10x12");
}

}  // namespace
}  // namespace Torvane::ShotDiff
