/*
 * Draws shapes and pictures into a small black frame and checks single pixels, exact counts and
 * summed coverage, then tests the blending and texture reading beneath on their own. Red on black
 * serves as a gauge: a pixel's red over 255 is the share of it that was covered, so the sum over
 * the frame is the drawn area. Where a faster path exists (spans, paired taps, leaving out hidden
 * pixels), its result must equal the plain path's to the bit. Pictures hold straight alpha, while
 * packed pixels and tints are premultiplied.
 */
#include "engine/sdl/render/Painter.h"

#include "engine/sdl/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

using Pixels::Pack;

constexpr Pixel kBlack = Pack(0, 0, 0, 255);
constexpr Pixel kRed = Pack(255, 0, 0, 255);
constexpr Pixel kWhite = Pack(255, 255, 255, 255);

// The colour is given as it is before alpha is applied: 255, 0, 0 with alpha 128 becomes the pixel
// 128, 0, 0, 128 in a texture.
Picture SolidPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Picture picture(width, height);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = r;
        picture.rgba[i + 1] = g;
        picture.rgba[i + 2] = b;
        picture.rgba[i + 3] = a;
    }
    return picture;
}

// A round picture, opaque within `solid` texels of its middle and fading to clear at the edge,
// its colour changing from texel to texel so that reading between texels shows.
Picture RoundPicture(int size, float solid) {
    // `solid` has to be less than half of `size`, since the fade is divided by the difference.
    // With size 64 and solid 24 the alpha falls from 255 at 24 texels to 0 at 32, and is 127 at
    // 28.
    Picture picture(size, size);
    const float middle = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from texel centres, hence the half, which keeps the picture
            // symmetric about its middle.
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(x * 255 / size);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / size);
            pixel[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            pixel[3] = static_cast<std::uint8_t>(std::clamp((middle - distance) / (middle - solid), 0.0f, 1.0f) * 255);
        }
    }
    return picture;
}

class PainterTest : public ::testing::Test {
protected:
    PainterTest() : frame(100, 100), painter(frame, 1) { frame.Fill(kBlack); }

    Pixel At(int x, int y) const { return frame.Row(y)[x]; }
    // Only exact matches count, so pixels softened at an edge are left out.
    int Count(Pixel colour) const {
        int count = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                count += At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // The frame is declared before the painter because members are built in that order and the
    // painter is made from the frame.
    Frame frame;
    Painter painter;
};

TEST_F(PainterTest, RoundedRectangleFillsItsInsideAndSoftensOnlyItsEdges) {
    painter.FillRect(Affine::Translation(10, 10), {0, 0, 60, 40}, 10, kRed);

    EXPECT_EQ(At(40, 30), kRed);
    EXPECT_EQ(At(10, 30), kRed);  // a straight edge on a pixel boundary is crisp
    EXPECT_EQ(At(9, 30), kBlack);
    EXPECT_EQ(At(10, 10), kBlack);  // cut off by the round corner
    // This pixel's centre, (12.5, 13.5), is about 9.9 from the corner's centre at (20, 20), so the
    // arc of radius 10 passes through the pixel and covers it in part.
    const Pixel onTheArc = At(12, 13);
    EXPECT_GT(Pixels::Red(onTheArc), 0u);
    EXPECT_LT(Pixels::Red(onTheArc), 255u);
    // Coverage adds up to the shape's area: the rectangle less (4 − π) r² at the corners.
    double area = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            area += Pixels::Red(At(x, y)) / 255.0;
        }
    }
    EXPECT_NEAR(area, 60 * 40 - (4 - std::numbers::pi) * 100, 2);
}

TEST_F(PainterTest, BorderIsARingAroundAnUntouchedInside) {
    // The border lies inside the rectangle: 4 off each side of 60 leaves an inside of 52, which
    // starts at pixel 24. On whole pixels no edge is soft, so the ring can be counted exactly.
    painter.StrokeRect({}, {20, 20, 60, 60}, 0, {4, 4, 4, 4}, kWhite);

    EXPECT_EQ(At(21, 50), kWhite);
    EXPECT_EQ(At(50, 78), kWhite);
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(At(24, 50), kBlack);
    EXPECT_EQ(Count(kWhite), 60 * 60 - 52 * 52);
}

TEST_F(PainterTest, TintedTranslucentPictureBlendsOverWhatIsThere) {
    struct Case {
        const char* what;
        Affine transform;
        Pixel tint;
        Pixel expected;
    };
    const Texture half(SolidPicture(8, 8, 255, 0, 0, 128));
    const Texture opaque(SolidPicture(8, 8, 255, 255, 255, 255));
    const std::vector<std::pair<const Texture*, Case>> cases = {
        {&half,
         {"half-transparent picture on whole pixels", Affine::Translation(10, 10), kWhite, Pack(128, 0, 0, 255)}},
        {&half, {"the same between pixels", Affine::Translation(10.3f, 10.3f), kWhite, Pack(128, 0, 0, 255)}},
        {&opaque, {"faded by a grey tint", Affine::Translation(10, 10), Pack(64, 64, 64, 64), Pack(64, 64, 64, 255)}},
        {&opaque, {"coloured by a tint", Affine::Translation(10, 10), Pack(0, 255, 0, 255), Pack(0, 255, 0, 255)}},
    };
    for (const auto& [texture, c] : cases) {
        frame.Fill(kBlack);
        // The picture covers pixels 10 to 49, so (30, 30) lies well inside it and (5, 5) outside.
        painter.DrawTexture(c.transform, {0, 0, 40, 40}, 0, *texture, c.tint);
        EXPECT_EQ(At(30, 30), c.expected) << c.what;
        EXPECT_EQ(At(5, 5), kBlack) << c.what;
    }
}

TEST_F(PainterTest, TurnedPictureLandsWhereItsTransformPutsIt) {
    const Texture red(SolidPicture(4, 4, 255, 0, 0, 255));
    // A 60 × 10 bar about (50, 50), turned a quarter: it stands 10 wide and 60 high.
    painter.DrawTexture(Affine::Translation(50, 50) * Affine::Rotation(90), {-30, -5, 60, 10}, 0, red, kWhite);

    EXPECT_EQ(At(50, 22), kRed);
    EXPECT_EQ(At(50, 77), kRed);
    // Pixels 23 and 76 would be red if the bar still lay flat, from 20 to 80.
    EXPECT_EQ(At(23, 50), kBlack);
    EXPECT_EQ(At(76, 50), kBlack);
    // The slack of 140 is the bar's perimeter, so the count may be off by one pixel all the way
    // round.
    EXPECT_NEAR(Count(kRed), 10 * 60, 2 * 70);
}

TEST_F(PainterTest, TurnedPictureAtAboutItsSizeFadesOutAtItsEdgesAsCoverageWould) {
    // Drawn no larger than its picture, a turned sprite reads its level's clear frame at the edges.
    const Texture red(SolidPicture(64, 64, 255, 0, 0, 255));
    painter.DrawTexture(Affine::Translation(50, 50) * Affine::Rotation(30), {-30, -30, 60, 60}, 0, red, kWhite);

    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(50, 12), kBlack);  // its top edge crosses x = 50 at 50 − 30 / cos 30°, about y = 15.4
    EXPECT_EQ(At(2, 2), kBlack);
    double area = 0;
    int partial = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            area += Pixels::Red(At(x, y)) / 255.0;
            partial += At(x, y) != kRed && At(x, y) != kBlack ? 1 : 0;
        }
    }
    // The area may be off by a tenth of a pixel along the whole perimeter of 240.
    EXPECT_NEAR(area, 60 * 60, 60 * 4 * 0.1);
    EXPECT_GT(partial, 3 * 60);  // the edges are soft all round
}

// Turned pictures at their size and smaller, squashed by their transform or not: each fades out
// within a pixel of its edges and reads nothing beyond its picture (ASan would see a stray read).
TEST_F(PainterTest, TurnedPicturesSquashedOrNotStayWithinAPixelOfTheirEdges) {
    const Texture red(SolidPicture(48, 48, 255, 0, 0, 255));
    struct Case {
        float scaleX;
        float scaleY;
        float turn;
        Rect rect;
    };
    // The first two numbers scale the rectangle after it is laid out, so 4 by 1 on a 10 × 40
    // rectangle draws 40 × 40. The narrow ones make a pixel's step very different along the two
    // axes of the picture.
    const Case cases[] = {
        {1, 1, 30, {-20, -20, 40, 40}},   {1, 1, 7, {-30.3f, -4.6f, 60.6f, 9.2f}}, {1, 1, 135, {-3, -20, 6, 40}},
        {4, 1, 20, {-5, -20, 10, 40}},    {8, 1, 60, {-2.5f, -20, 5, 40}},         {16, 1, 45, {-1.2f, -21, 2.4f, 42}},
        {1, 12, 80, {-22, -1.5f, 44, 3}}, {0.5f, 0.25f, 15, {-70, -90, 140, 180}},
    };
    for (const Case& c : cases) {
        frame.Fill(kBlack);
        // The rightmost transform applies first: the picture is scaled along its own axes, then
        // turned, then moved. In this order its corners stay square.
        const Affine transform =
            Affine::Translation(50.3f, 49.6f) * Affine::Rotation(c.turn) * Affine::Scaling(c.scaleX, c.scaleY);
        painter.DrawTexture(transform, c.rect, 0, red, kWhite);
        const Affine inverse = transform.Inverse();
        double area = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const UI::Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // The distance to the picture is found by taking the pixel's centre into the
                // picture's space, clamping it to the rectangle and bringing it back. It has to be
                // measured back in the frame: at a scale of 4, two units past the edge are eight
                // pixels. Clamping gives the true nearest point because the corners are square.
                const UI::Point local = inverse.Apply(centre);
                const UI::Point nearest = transform.Apply({std::clamp(local.x, c.rect.x, c.rect.x + c.rect.width),
                                                           std::clamp(local.y, c.rect.y, c.rect.y + c.rect.height)});
                // Measured from the pixel's centre, 1.5 allows for half a pixel and one pixel of
                // fading beyond it.
                if (std::hypot(nearest.x - centre.x, nearest.y - centre.y) > 1.5f) {
                    ASSERT_EQ(At(x, y), kBlack) << "at " << x << ", " << y << " for a turn of " << c.turn;
                }
                area += Pixels::Red(At(x, y)) / 255.0;
            }
        }
        const double drawn = c.rect.width * c.scaleX * c.rect.height * c.scaleY;
        EXPECT_NEAR(area, drawn, 0.2 * drawn) << "for a turn of " << c.turn;
        EXPECT_EQ(At(50, 50), kRed) << "for a turn of " << c.turn;
    }
}

// The right bound of the clip is exclusive: 49 is drawn and 50 is not. The count can be exact
// because the turned picture's soft edges blend red over red.
TEST_F(PainterTest, NothingIsDrawnOutsideTheClip) {
    painter.SetClip({0, 0, 50, 100});
    painter.FillRect({}, {0, 0, 100, 100}, 0, kRed);
    painter.DrawTexture(Affine::Translation(50, 50) * Affine::Rotation(45), {-40, -40, 80, 80}, 0,
                        Texture(SolidPicture(4, 4, 255, 0, 0, 255)), kWhite);

    EXPECT_EQ(At(49, 50), kRed);
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(Count(kRed), 50 * 100);
}

// A crowd of round pictures, turned, straight, drawn smaller and larger than their pictures, tinted
// and faded: each drawn as an item that leaves out what a later one's opaque middle covers, the
// frame comes out as when every item is drawn whole.
TEST_F(PainterTest, WhatALaterPicturesOpaqueMiddleCoversIsLeftOutAndTheFrameComesOutTheSame) {
    const Texture small(RoundPicture(24, 8));
    const Texture large(RoundPicture(96, 40));
    struct Sprite {
        const Texture* texture;
        Affine transform;
        float size;
        Pixel tint;
    };
    std::vector<Sprite> crowd;
    // The remainders spread places, sizes from 14 to 50, turns and tints without chance, so a
    // failure repeats. Every fourth sprite is straight, and some have a tint of alpha 128, through
    // which what lies beneath must still show.
    for (int i = 0; i < 24; ++i) {
        const auto at = static_cast<float>(i);
        const float size = 14 + static_cast<float>(i % 5) * 9;
        const Affine place = Affine::Translation(20 + std::fmod(at * 23.3f, 60), 20 + std::fmod(at * 17.9f, 60));
        const Affine transform = i % 4 == 3 ? place : place * Affine::Rotation(at * 37);
        const Pixel tint = i % 6 == 1 ? Pack(128, 128, 128, 128) : i % 6 == 4 ? Pack(255, 160, 60, 255) : kWhite;
        crowd.push_back({i % 3 == 0 ? &large : &small, transform, size, tint});
    }
    const auto draw = [&](const Sprite& sprite) {
        painter.DrawTexture(sprite.transform, {-sprite.size / 2, -sprite.size / 2, sprite.size, sprite.size}, 0,
                            *sprite.texture, sprite.tint);
    };
    for (const Sprite& sprite : crowd) {
        draw(sprite);
    }
    // A copy, since the same frame is cleared and drawn again below.
    const Frame whole = frame;

    frame.Fill(kBlack);
    OpaqueCover cover;
    cover.Start(frame.Width(), frame.Height());
    // All claims are made before anything is drawn, because each draw has to know what the items
    // after it cover. Item numbers follow the drawing order and start at 1; the draws below must
    // use the same ones.
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Sprite& sprite = crowd[i];
        painter.ClaimOpaque(cover, static_cast<std::uint32_t>(i + 1), sprite.transform,
                            {-sprite.size / 2, -sprite.size / 2, sprite.size, sprite.size}, *sprite.texture,
                            sprite.tint);
    }
    int hidden = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // Asking as item 1 counts every pixel claimed by items 2 to 24, over the whole frame.
            hidden += cover.RowFor(y, 1).Hides(x) ? 1 : 0;
        }
    }
    EXPECT_GT(hidden, 500) << "the later pictures hide much of the first";
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        // The item set here holds for the draw that follows, so it is set anew for each sprite.
        painter.DrawAs(&cover, static_cast<std::uint32_t>(i + 1));
        draw(crowd[i]);
    }
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // Equality is exact: one pixel left out under a picture that is not fully opaque there
            // would show.
            ASSERT_EQ(At(x, y), whole.Row(y)[x]) << "at " << x << ", " << y;
        }
    }

    // What is left out is really not drawn.
    frame.Fill(kBlack);
    painter.DrawAs(&cover, 1);
    draw(crowd[0]);
    int left = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x + 1 < frame.Width(); x += 2) {
            left += cover.RowFor(y, 1).HidesPair(x) && At(x, y) == kBlack && At(x + 1, y) == kBlack ? 2 : 0;
        }
    }
    EXPECT_GT(left, 100);
}

// Every alpha, over targets of every kind, in spans of odd and even length (the last pixel of an
// odd one goes alone).
TEST(PixelsTest, SpansBlendTwoAtATimeAsOverDoesPixelByPixel) {
    const std::vector<Pixel> targets{Pack(0, 0, 0, 255), Pack(255, 255, 255, 255), Pack(12, 200, 77, 255),
                                     Pack(0, 0, 0, 0), Pack(40, 30, 20, 60)};
    // The span function calls this with a wide value for two pixels and with a single pixel for
    // the last of an odd span, so both forms are needed.
    struct Unchanged {
        Pixel operator()(Pixel p) const { return p; }
        Pixels::Lanes::Wide operator()(Pixels::Lanes::Wide lanes) const { return lanes; }
    };
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        // No channel exceeds alpha, as premultiplied colours require; alpha 200 gives 150, 100,
        // 200.
        const Pixel colour = Pack(alpha * 3 / 4, alpha / 2, alpha, alpha);
        // Clear and opaque sources sit beside translucent ones, so a pair can hold two pixels that
        // blend differently.
        const std::vector<Pixel> sources{colour, 0, Pack(alpha, 0, alpha / 3, alpha), colour, Pack(0, 0, 0, 255)};
        for (const std::size_t count : {targets.size(), targets.size() - 1}) {
            std::vector<Pixel> filled(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(count));
            std::vector<Pixel> copied = filled;
            Pixels::OverSpan(filled.data(), static_cast<int>(count), colour);
            Pixels::OverSpan(copied.data(), sources.data(), static_cast<int>(count), Unchanged{});
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(filled[i], Pixels::Over(targets[i], colour)) << "alpha " << alpha << ", pixel " << i;
                ASSERT_EQ(copied[i], Pixels::Over(targets[i], sources[i])) << "alpha " << alpha << ", pixel " << i;
            }
        }
    }
}

// Texels of every kind (clear, translucent, opaque, bright and dark neighbours), read between
// texels, on them, over the edges and beyond: two points mixed at once in lanes come out as each
// sampled alone.
TEST(TextureTest, TwoPointsMixedInLanesAreSampledAsEachAlone) {
    Picture picture(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* pixel = picture.Pixel(x, y);
            const int i = y * 5 + x;
            pixel[0] = static_cast<std::uint8_t>(i * 53 % 256);
            pixel[1] = static_cast<std::uint8_t>(255 - i * 29 % 256);
            pixel[2] = static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 0);
            // Alpha is 255, 0 or something between by turns. The between values run from 104 at i
            // = 2 to 209 at i = 17, so they fit a byte.
            pixel[3] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : 90 + i * 7);
        }
    }
    const Texture texture(picture);
    const Texture::Image& image = texture.Full();
    // A wide value holds eight channels: the first point's four, then the second's from lane 4.
    const auto lane = [](Pixels::Lanes::Wide lanes, int first) {
        return Pack(lanes[first], lanes[first + 1], lanes[first + 2], lanes[first + 3]);
    };
    // Coordinates are fixed point with 65536 to a texel, so −90000 is about 1.4 texels before the
    // picture. The ends, 6 across and 5 down, lie past its 5 × 4 texels.
    for (std::int32_t fy = -90000; fy < 5 << 16; fy += 9973) {
        for (std::int32_t fx = -90000; fx < 6 << 16; fx += 7919) {
            // The second point runs the other way across, so the pair mixes different texels and
            // fractions, and often only one of the two is over the picture.
            const std::int32_t gx = 6 * 65536 - fx;
            const std::int32_t gy = fy + 20000;
            const Pixels::Lanes::Wide mixed =
                Texture::Image::Mix(image.View().TapsAt(fx, fy), image.View().TapsAt(gx, gy));
            ASSERT_EQ(lane(mixed, 0), image.Sample(fx, fy)) << "at " << fx << ", " << fy;
            ASSERT_EQ(lane(mixed, 4), image.Sample(gx, gy)) << "at " << gx << ", " << gy;
            // The quicker read may be used only when both points have all their taps inside the
            // picture, so that is asked first.
            if (image.View().HasAllTaps(fx, fy) && image.View().HasAllTaps(gx, gy)) {
                const Pixels::Lanes::Wide read = Texture::Image::Mix(image.View().InsideTapPairAt(fx, fy, gx, gy));
                ASSERT_EQ(lane(read, 0), image.Sample(fx, fy)) << "at " << fx << ", " << fy;
                ASSERT_EQ(lane(read, 4), image.Sample(gx, gy)) << "at " << gx << ", " << gy;
            }
        }
    }
}

// A pair's taps are opaque only when all eight are, and clear only when all eight are: one texel
// in any of the eight places decides.
TEST(TextureTest, APairOfTapsIsOpaqueOrClearOnlyWhenAllEightTexelsAre) {
    const Pixel opaque = Pack(10, 200, 30, 255);
    for (int odd = 0; odd < 8; ++odd) {
        std::array<Pixel, 8> texels;
        texels.fill(opaque);
        // Alpha 254 is the closest miss, as alpha 1 is for clear further down: a test by rounding
        // or by most of the texels would let them pass.
        texels[static_cast<std::size_t>(odd)] = Pack(10, 200, 30, 254);
        // The texels are read afresh at each call, so the pair follows the changes made between
        // the checks.
        const auto pairOf = [&texels] {
            const auto tapsOf = [&texels](std::size_t first) {
                return Texture::Image::Taps{
                    texels[first], texels[first + 1], texels[first + 2], texels[first + 3], 0, 0};
            };
            return Texture::Image::TapPair::Of(tapsOf(0), tapsOf(4));
        };
        EXPECT_FALSE(pairOf().IsOpaque()) << "texel " << odd << " not opaque";
        texels[static_cast<std::size_t>(odd)] = opaque;
        EXPECT_TRUE(pairOf().IsOpaque());
        texels.fill(0);
        texels[static_cast<std::size_t>(odd)] = Pack(0, 0, 0, 1);
        EXPECT_FALSE(pairOf().IsClear()) << "texel " << odd << " not clear";
        texels[static_cast<std::size_t>(odd)] = 0;
        EXPECT_TRUE(pairOf().IsClear());
    }
}

TEST(TextureTest, TheOpaqueMiddleIsAllOpaqueAndAboutTheLargestSquareInARoundPicture) {
    const Texture round(RoundPicture(64, 24));
    // The rectangle's far bounds are exclusive, as the loops below take them.
    const PixelRect middle = round.Full().opaqueMiddle;
    for (int y = middle.y0; y < middle.y1; ++y) {
        for (int x = middle.x0; x < middle.x1; ++x) {
            ASSERT_EQ(Pixels::Alpha(round.Full().Row(y)[x]), 255u) << "at " << x << ", " << y;
        }
    }
    // The opaque disc of radius 24 holds a square about 34 texels a side.
    EXPECT_GE(middle.Width(), 30);
    EXPECT_GE(middle.Height(), 30);
    const PixelRect framed = round.FramedLevelFor(1)->opaqueMiddle;
    // The clear frame moves the middle by its own width and adds nothing to it.
    EXPECT_EQ(framed.x0, middle.x0 + Texture::kFrame);
    EXPECT_EQ(framed.Width(), middle.Width());
    EXPECT_EQ(Texture(SolidPicture(8, 8, 255, 0, 0, 255)).Full().opaqueMiddle, (PixelRect{0, 0, 8, 8}));
    // A picture with no opaque texel gives an empty rectangle, not a missing one.
    EXPECT_TRUE(Texture(SolidPicture(8, 8, 255, 0, 0, 128)).Full().opaqueMiddle.IsEmpty());
}

TEST(TextureTest, LevelsAverageFramedLevelsAreClearRoundResizedCopiesLastUntilDropped) {
    Picture stripes(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* pixel = stripes.Pixel(x, y);
            // Columns alternate white and black, so each 2 × 2 block averages 127.5, which the
            // half-size level rounds up to 128.
            pixel[0] = pixel[1] = pixel[2] = x % 2 == 0 ? 255 : 0;
            pixel[3] = 255;
        }
    }
    const Texture texture(stripes);

    EXPECT_EQ(texture.LevelFor(1).width, 4);
    const Texture::Image& half = texture.LevelFor(2);
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.Row(0)[0], Pack(128, 128, 128, 255));
    // A reduction beyond the smallest level gets that level, one texel wide.
    EXPECT_EQ(texture.LevelFor(100).width, 1);

    const Texture::Image* framed = texture.FramedLevelFor(2);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->width, 2 + 2 * Texture::kFrame);
    EXPECT_EQ(framed->Row(0)[0], 0u);
    EXPECT_EQ(framed->Row(Texture::kFrame)[Texture::kFrame], Pack(128, 128, 128, 255));
    // The same address shows that the framed level is kept and not built again.
    EXPECT_EQ(texture.FramedLevelFor(2), framed);
    // One texel over the size limit gives null, so a caller has to be ready to draw without a
    // framed level.
    EXPECT_EQ(Texture(SolidPicture(Texture::kLargestFramed + 1, 2, 0, 0, 0, 255)).FramedLevelFor(1), nullptr);

    // The last argument stamps the use. Asking again at 6 returns the same copy, and dropping what
    // is older than 7 lets it go, so `copy` is not read after that.
    const Texture::Image& copy = texture.Resized(2, 2, 5);
    EXPECT_EQ(&texture.Resized(2, 2, 6), &copy);
    texture.DropResizedBefore(7);
    EXPECT_EQ(texture.Resized(8, 8, 7).width, 8);
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
