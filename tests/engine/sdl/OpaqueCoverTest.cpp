/*
 * Checks the record of which item last claimed each pixel of a row, which lets an earlier item
 * skip what a later one covers.
 */
#include "engine/sdl/render/OpaqueCover.h"

#include <gtest/gtest.h>

namespace Torvane::Engine::Sdl {
namespace {

TEST(OpaqueCoverTest, AClaimHidesItsPixelsFromEarlierItemsOnlyUntilTheNextStart) {
    OpaqueCover cover;
    cover.Start(10, 4);
    // The arguments are the row, the first column, the column past the last, and the item.
    cover.Claim(1, 2, 6, 3);
    cover.Claim(1, 4, 20, 5);   // later: it owns what they share; clipped to the frame
    cover.Claim(-1, 0, 10, 9);  // rows off the frame are ignored
    cover.Claim(2, 0, 10, OpaqueCover::kLastItem + 1);

    // Items 3 and 5 hold row 1 between them, so the answer depends on who asks: item 2 loses pixel
    // 2 to item 3, and item 4 loses pixel 4 to item 5.
    EXPECT_TRUE(cover.RowFor(1, 2).Hides(2));
    EXPECT_FALSE(cover.RowFor(1, 3).Hides(2)) << "an item is not hidden by itself";
    EXPECT_TRUE(cover.RowFor(1, 4).Hides(4));
    EXPECT_TRUE(cover.RowFor(1, 4).Hides(9));
    EXPECT_FALSE(cover.RowFor(1, 5).Hides(9));
    EXPECT_FALSE(cover.RowFor(1, 0).Hides(1));
    EXPECT_TRUE(cover.RowFor(1, 2).HidesPair(2));
    EXPECT_FALSE(cover.RowFor(1, 2).HidesPair(1)) << "only one of the two is hidden";
    EXPECT_FALSE(cover.RowFor(2, 1).Hides(0)) << "items past the last one claim nothing";
    EXPECT_FALSE(cover.RowFor(1, OpaqueCover::kLastItem + 1).Hides(4)) << "nor are they hidden";
    EXPECT_FALSE(OpaqueCover::Row().HidesPair(0));
    EXPECT_FALSE(cover.RowFor(1, 4).IsBare());
    EXPECT_TRUE(cover.RowFor(1, 5).IsBare()) << "no later item claimed any of the row";
    EXPECT_TRUE(cover.RowFor(0, 1).IsBare()) << "nothing claimed the row";

    // Starting again at the same size also has to forget item 5's claim on pixels 4 and 9.
    cover.Start(10, 4);
    EXPECT_FALSE(cover.RowFor(1, 1).Hides(4));
    EXPECT_FALSE(cover.RowFor(1, 1).Hides(9));
    cover.Claim(3, 0, 10, 2);
    cover.Start(12, 5);
    EXPECT_FALSE(cover.RowFor(3, 1).Hides(0)) << "a new size starts bare";
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
