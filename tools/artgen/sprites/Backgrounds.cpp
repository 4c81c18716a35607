/*
 * Paints four full-screen backgrounds, each from the back forwards with opaque and translucent
 * fills, so the order of calls decides what stays visible. Sky, Sunburst, Hills and Cloud supply
 * the shared scenery; HillLayer adds outline, gradient and highlight to a hill shape. Scattered
 * details come from a Random made inside each drawing from its sprite's key, so changing one
 * picture can't disturb another, but an extra draw shifts everything drawn after it in the same
 * picture.
 */
#include "tools/artgen/Random.h"
#include "tools/artgen/draw/Canvas.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

// Full-screen pictures for the 1080 x 1920 portrait panel. Large flat areas keep the files
// small and leave the middle calm enough for text and buttons on top.
constexpr int kBackgroundWidth = 1080;
constexpr int kBackgroundHeight = 1920;

// Stop positions are fractions of the height: 0 is the top of the screen and 1 the bottom.
void Sky(Canvas& canvas, std::vector<ColorStop> stops) {
    canvas.Fill(Shape::Rect({0, 0}, {kBackgroundWidth, kBackgroundHeight}),
                Paint::Linear({0, 0}, {0, kBackgroundHeight}, std::move(stops)));
}

void Sunburst(Canvas& canvas, Vector2 center, int rays, float opacity) {
    // Wedges and gaps are equally wide: 24 rays stand 15 degrees apart, each 3.75 degrees either
    // side of its middle. The reach of 2400 passes the farthest corner from each centre used here,
    // about 2190 pixels for DrawScreen.
    canvas.Fill(Shape::Rays(center, rays, 0, 90.0f / static_cast<float>(rays), 2400), Palette::kWhite, opacity);
}

// A rolling hill line across the whole width: its top follows a few slow waves.
Shape Hills(float baseline, float height, float phase, int waves) {
    // The height function is kept inside the shape and called after Hills returns, so it captures
    // its values by copy.
    return Shape::Below(
        [=](float x) {
            // Whole numbers of waves across the width bring the line to the same height at both
            // sides. The second wave is quicker and shifted differently, which keeps the crests
            // uneven.
            const float t = x / kBackgroundWidth;
            const float wave = std::sin(Radians(360.0f * static_cast<float>(waves) * t + phase)) * 0.6f +
                               std::sin(Radians(360.0f * static_cast<float>(waves * 2 + 1) * t + phase * 1.7f)) * 0.4f;
            // The weights 0.6 and 0.4 add up to 1, so the crest stays within height of the
            // baseline: 1440 and 56 give y 1384 to 1496. The bounds below rely on this, with 10
            // pixels to spare. Subtracting raises the hill, as y grows downwards.
            return baseline - height * wave;
        },
        {-20, baseline - height - 10, kBackgroundWidth + 20, kBackgroundHeight + 20});
}

void HillLayer(Canvas& canvas, const Shape& hills, Color top, Color bottom) {
    // Drawn first and 6 pixels larger, so a dark line shows above the crest once the hill covers
    // the rest.
    canvas.Fill(hills.Grown(6), Palette::kInk, 0.8f);
    const Bounds& b = hills.GetBounds();
    canvas.Fill(hills, Paint::Vertical(b.top, kBackgroundHeight, top, bottom));
    // The hill without a copy of itself 14 pixels lower is a lit band along the crest.
    canvas.Fill(hills - hills.Translated({0, 14}), Palette::kWhite, 0.25f);
}

// Three overlapping circles form the puffs and a rounded bar the base. All parts scale with size:
// at 70 the bar is 217 pixels wide and 63 high.
Shape Cloud(Vector2 at, float size) {
    return Shape::UnionOf(
        {Shape::Circle(at, size), Shape::Circle(at + Vector2{size * 0.9f, size * 0.25f}, size * 0.75f),
         Shape::Circle(at - Vector2{size * 0.9f, -size * 0.3f}, size * 0.7f),
         Shape::RoundedRect({at.x - size * 1.5f, at.y}, {at.x + size * 1.6f, at.y + size * 0.9f}, size * 0.45f)});
}

void DrawLogin(Canvas& canvas) {
    // The last two stops are the same pink, so the sky is flat from about y 1382 down, where the
    // hills begin.
    Sky(canvas,
        {{0, Palette::kNightTop}, {0.45f, Palette::kNightBottom}, {0.72f, Palette::kPink}, {1, Palette::kPink}});
    const Vector2 sun{540, 760};
    Sunburst(canvas, sun, 28, 0.06f);
    canvas.FillSoft(Shape::Circle(sun, 220), 200, WithAlpha(Palette::kPinkLight, 0.5f));
    Random random("bg-login");
    // Nothing else uses this generator, so raising the count keeps the first sixty twinkles where
    // they are. They stop at y 1200, above the hills.
    for (int i = 0; i < 60; ++i) {
        const Vector2 at{random.Uniform(20, kBackgroundWidth - 20), random.Uniform(20, 1200)};
        Emblems::Twinkle(canvas, at, random.Uniform(6, 18), random.Uniform(0.4f, 0.9f));
    }
    // The hills' crests run between the login page's rows: behind the sign-in button (y 1356 to
    // 1516), above the agreement and below the policy links (to y 1800), never through a text.
    HillLayer(canvas, Hills(1440, 56, 30, 2), Palette::kPurpleLight, Palette::kPurple);
    // Each hill layer hides the lower part of the one before, so the farthest must come first.
    HillLayer(canvas, Hills(1512, 28, 140, 1), Palette::kPurple, Palette::kPurpleDark);
    HillLayer(canvas, Hills(1856, 26, 260, 2), Hex(0x4a1f9e), Palette::kNightTop);
    // Coins and a barrel's worth of sparkle over the hills promise what the game is about; they
    // float above the sign-in button, which covers the hills' crest from y 1356 down.
    Emblems::Coin(canvas, {170, 1210}, 54, 8);
    Emblems::Coin(canvas, {930, 1130}, 42, 7);
    Emblems::Coin(canvas, {830, 1260}, 30, 5);
    Emblems::GoldStar(canvas, {250, 1080}, 30, 6);
}

void DrawHome(Canvas& canvas) {
    Sky(canvas, {{0, Hex(0x1f6bff)}, {0.5f, Palette::kCyan}, {0.62f, Palette::kCyanLight}, {1, Palette::kCyanLight}});
    const Vector2 sun{540, 1080};
    Sunburst(canvas, sun, 24, 0.08f);
    canvas.FillSoft(Shape::Circle(sun, 160), 160, WithAlpha(Palette::kGoldLight, 0.6f));
    for (const auto& [at, size] : {std::pair{Vector2{200, 360}, 70.0f}, std::pair{Vector2{860, 260}, 56.0f},
                                   std::pair{Vector2{760, 640}, 80.0f}, std::pair{Vector2{150, 820}, 50.0f}}) {
        const Shape cloud = Cloud(at, size);
        // The shadow is the same cloud a quarter of its size lower, painted first so that only its
        // lower rim shows.
        canvas.Fill(cloud.Translated({0, size * 0.25f}), Palette::kBlue, 0.25f);
        canvas.Fill(cloud, Palette::kWhite, 0.95f);
    }
    HillLayer(canvas, Hills(1180, 50, 80, 2), Palette::kGreenLight, Palette::kGreen);
    HillLayer(canvas, Hills(1500, 40, 200, 1), Palette::kGreen, Palette::kGreenDark);
    // The lane runs from the horizon to the bottom of the screen.
    const Shape lane =
        Shape::Polygon({{480, 1150}, {600, 1150}, {1000, kBackgroundHeight + 10}, {80, kBackgroundHeight + 10}});
    // The lane runs 10 pixels past the bottom, which puts its lower outline off the screen.
    canvas.Fill(lane.Grown(8), Palette::kInk, 0.8f);
    canvas.Fill(lane, Paint::Vertical(1150, kBackgroundHeight, Palette::kWoodLight, Palette::kWood));
    for (int i = 0; i < 9; ++i) {
        // The power crowds the seams towards the horizon for depth. Seam 1 lies at about y 1192,
        // only 22 pixels below the first, while the last two, near 1672 and 1791, are some 119
        // apart. The seams also thicken from 3 to about 11 pixels.
        const float t = std::pow(static_cast<float>(i) / 9.0f, 1.6f);
        const float y = 1170 + t * (kBackgroundHeight - 1170);
        canvas.Fill(lane & Shape::Rect({0, y}, {kBackgroundWidth, y + 3 + 10 * t}), Palette::kWoodDark, 0.7f);
    }
}

// Behind the overlay screens: a calm night under a faint sunburst, dark enough for panels and
// white text anywhere.
void DrawScreen(Canvas& canvas) {
    Sky(canvas, {{0, Palette::kNightTop}, {0.6f, Hex(0x3a1a8a)}, {1, Hex(0x4a1f9e)}});
    // With the centre above the screen, only rays fanning downwards are seen.
    Sunburst(canvas, {540, -200}, 24, 0.04f);
    canvas.FillSoft(Shape::Circle({540, -100}, 420), 400, WithAlpha(Palette::kPurpleLight, 0.25f));
    Random random("bg-screen");
    for (int i = 0; i < 40; ++i) {
        const Vector2 at{random.Uniform(20, kBackgroundWidth - 20), random.Uniform(20, kBackgroundHeight - 20)};
        Emblems::Twinkle(canvas, at, random.Uniform(5, 14), random.Uniform(0.2f, 0.5f));
    }
}

// The lane seen from above, repeating without a seam both ways: grass, rails and planks.
void DrawLane(Canvas& canvas) {
    // Set before the first fill, so tufts and flowers that cross an edge are covered by it too.
    canvas.SetTiling(true);
    canvas.Fill(Shape::Rect({0, 0}, {kBackgroundWidth, kBackgroundHeight}), Hex(0x49c24f));
    Random random("bg-game-lane");
    for (int i = 0; i < 70; ++i) {
        // Even tufts grow on the left and odd ones on the right. Blades that lean into the lane
        // are hidden by the boards and rails painted later.
        const bool left = i % 2 == 0;
        const Vector2 at{left ? random.Uniform(10, 150) : random.Uniform(930, 1070),
                         random.Uniform(0, kBackgroundHeight)};
        const float size = random.Uniform(10, 18);
        const Shape tuft = Shape::UnionOf({Shape::Capsule(at, at + Vector2{-size * 0.6f, -size}, 3.5f),
                                           Shape::Capsule(at, at + Vector2{0, -size * 1.3f}, 3.5f),
                                           Shape::Capsule(at, at + Vector2{size * 0.6f, -size}, 3.5f)});
        canvas.Fill(tuft, Palette::kGreenDark, 0.8f);
        // Every seventh tuft gets a flower, ten in all. Multiples of 14 are even, so the gold ones
        // are all on the left and the pink ones on the right.
        if (i % 7 == 0) {
            const Vector2 flower = at + Vector2{size * 1.6f, size * 0.5f};
            canvas.Fill(Shape::Star(flower, 9, 5, 5, -90), i % 14 == 0 ? Palette::kGoldLight : Palette::kPinkLight);
            canvas.Fill(Shape::Circle(flower, 3), Palette::kOrange);
        }
    }
    const float left = 180;
    const float right = 900;
    // Sixteen planks of exactly 120 pixels fill the height, so the pattern meets itself when
    // repeated. The count must stay even, or two boards of the same colour would touch at the
    // join.
    const float plank = kBackgroundHeight / 16.0f;
    canvas.Fill(Shape::Rect({left, -10}, {right, kBackgroundHeight + 10}), Palette::kWood);
    for (int i = 0; i < 16; ++i) {
        const float top = static_cast<float>(i) * plank;
        // Each board is inset by 4 pixels at top and bottom, so 8 pixels of the darker base show
        // between neighbours.
        const Shape board = Shape::Rect({left, top + 4}, {right, top + plank - 4});
        canvas.Fill(board, i % 2 == 0 ? Hex(0xc47a3c) : Hex(0xb86f34));
        canvas.Fill(board & Shape::Rect({left, top + 4}, {right, top + 12}), Palette::kWoodLight, 0.5f);
        for (int grain = 0; grain < 3; ++grain) {
            // These ranges keep the grain on its board: y clears the highlight and the gap, and
            // the longest line, 200 pixels from x 660, ends at 860, short of the edge at 900.
            const float y = top + random.Uniform(24, plank - 20);
            const float x = random.Uniform(left + 40, right - 240);
            canvas.Fill(Shape::Capsule({x, y}, {x + random.Uniform(80, 200), y}, 2), Palette::kWoodDark, 0.5f);
        }
        for (const float x : {left + 26, right - 26}) {
            canvas.Fill(Shape::Circle({x, top + plank / 2}, 6), Palette::kWoodDark);
            canvas.Fill(Shape::Circle({x - 1, top + plank / 2 - 1.5f}, 3), Palette::kSteelLight);
        }
    }
    // The rails are centred on the lane's edges and come last, covering the ends of the boards.
    for (const float x : {left, right}) {
        const Shape rail = Shape::Rect({x - 22, -10}, {x + 22, kBackgroundHeight + 10});
        canvas.Fill(rail.Grown(4), Palette::kInk, 0.85f);
        canvas.Fill(rail,
                    Paint::Linear({x - 22, 0}, {x + 22, 0},
                                  {{0, Palette::kSteelDark}, {0.4f, Palette::kSteelLight}, {1, Palette::kSteel}}));
    }
}

}  // namespace

// Both dimensions and the drawing function travel together; nothing is painted until that function
// is called with a canvas.
std::vector<SpriteSpec> BackgroundSprites() {
    return {
        {"bg-login", kBackgroundWidth, kBackgroundHeight, DrawLogin},
        {"bg-home", kBackgroundWidth, kBackgroundHeight, DrawHome},
        {"bg-game-lane", kBackgroundWidth, kBackgroundHeight, DrawLane},
        {"bg-screen", kBackgroundWidth, kBackgroundHeight, DrawScreen},
    };
}

}  // namespace Torvane::ArtGen
