/*
 * Paints five icons for title bars, cards and menus, three at 128 pixels and two at 256. Most
 * pieces are stickers laid from back to front, each with a look made for the canvas size, and
 * small marks get their dark edge by filling a grown copy first. MinerIconSprites lists the
 * functions with the sizes their coordinates assume.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

// The back button of a screen's title bar: a chunky arrow on a round badge.
void DrawBack(Canvas& canvas) {
    const Look look = Look::ForSize(128);
    ArcadeStyle::Sticker(canvas, Shape::Circle({64, 62}, 54), Palette::kCyanLight, Palette::kBlue, look);
    // The arrow is symmetrical about y = 62, the badge's centre line, so the two have to move
    // together.
    const Shape arrow = Shape::Polygon({{30, 62}, {62, 32}, {62, 50}, {96, 50}, {96, 74}, {62, 74}, {62, 92}});
    canvas.Fill(arrow.Grown(5), Palette::kInk);
    canvas.Fill(arrow, Palette::kWhite);
}

// A little clock: the time until a mounted card settles.
void DrawClock(Canvas& canvas) {
    const Look look = Look::ForSize(128);
    // The two bells come first so that the clock's body covers their lower parts.
    for (const float x : {30.0f, 98.0f}) {
        ArcadeStyle::Sticker(canvas, Shape::Circle({x, 26}, 16), Palette::kGoldLight, Palette::kGoldDark, look);
    }
    ArcadeStyle::Sticker(canvas, Shape::Circle({64, 70}, 50), Palette::kGoldLight, Palette::kOrange, look);
    canvas.Fill(Shape::Circle({64, 70}, 38), Palette::kCream);
    for (int hour = 0; hour < 12; hour += 3) {
        // One tick at twelve o'clock is turned about the clock's centre. Hours 0, 3, 6 and 9 at 30
        // degrees each give 0, 90, 180 and 270.
        const Shape tick = Shape::Capsule({64, 38}, {64, 44}, 3).Rotated(30.0f * static_cast<float>(hour), {64, 70});
        canvas.Fill(tick, Palette::kInk, 0.7f);
    }
    // The hand pointing up is 26 long and the other about 22, so they read as minute and hour
    // hands at roughly four o'clock. The red hub then hides their join.
    canvas.Fill(Shape::Capsule({64, 70}, {64, 44}, 5) | Shape::Capsule({64, 70}, {84, 80}, 5), Palette::kInk);
    canvas.Fill(Shape::Circle({64, 70}, 7), Palette::kRed);
}

// A picked card: a white tick on a green badge.
void DrawCheck(Canvas& canvas) {
    const Look look = Look::ForSize(128);
    ArcadeStyle::Sticker(canvas, Shape::Circle({64, 62}, 54), Palette::kGreenLight, Palette::kGreenDark, look);
    // Both strokes meet at (56, 86) and are united before growing, so no dark line crosses the
    // bend.
    const Shape tick = Shape::Capsule({34, 64}, {56, 86}, 9) | Shape::Capsule({56, 86}, {94, 40}, 9);
    canvas.Fill(tick.Grown(4), Palette::kInk);
    canvas.Fill(tick, Palette::kWhite);
}

// The miner rank: a podium of three with a gold star over the winner's step.
void DrawRank(Canvas& canvas) {
    const Look look = Look::ForSize(256);
    ArcadeStyle::Sticker(canvas, Shape::RoundedRect({18, 150}, {94, 236}, 10), Palette::kSteelLight,
                         Palette::kSteelDark, look);
    ArcadeStyle::Sticker(canvas, Shape::RoundedRect({162, 172}, {238, 236}, 10), Palette::kWoodLight,
                         Palette::kWoodDark, look);
    // The winner's step is painted last because it overlaps both neighbours by six pixels. Its top
    // at 112 is the highest, ahead of 150 on the left and 172 on the right.
    ArcadeStyle::Sticker(canvas, Shape::RoundedRect({88, 112}, {168, 236}, 10), Palette::kPurpleLight,
                         Palette::kPurpleDark, look);
    Emblems::GoldStar(canvas, {128, 64}, 50, look.outline);
    Emblems::Twinkle(canvas, {56, 104}, 14);
    Emblems::Twinkle(canvas, {206, 120}, 12);
}

// Synthesis: two cards leaning together over the sparkle of the better card they make.
void DrawSynthesis(Canvas& canvas) {
    const Look look = Look::ForSize(256);
    // The card is centred on the origin so that turning it about (0, 0) tilts it in place. Moving
    // it before turning would swing it round the canvas corner instead.
    const Shape card = Shape::RoundedRect({-44, -62}, {44, 62}, 14);
    ArcadeStyle::Sticker(canvas, card.Rotated(-16, {0, 0}).Translated({84, 118}), Palette::kCyanLight,
                         Palette::kBlueDark, look);
    ArcadeStyle::Sticker(canvas, card.Rotated(16, {0, 0}).Translated({172, 118}), Palette::kPinkLight,
                         Palette::kPurpleDark, look);
    // The glow lies over the cards' lower ends and under the star, so it has to come between them.
    canvas.FillSoft(Shape::Circle({128, 178}, 40), 40, WithAlpha(Palette::kGoldLight, 0.7f));
    Emblems::GoldStar(canvas, {128, 184}, 46, look.outline);
    Emblems::Twinkle(canvas, {60, 34}, 16);
    Emblems::Twinkle(canvas, {204, 40}, 12);
}

}  // namespace

std::vector<SpriteSpec> MinerIconSprites() {
    return {
        {"icon-back", 128, 128, DrawBack},           {"icon-clock", 128, 128, DrawClock},
        {"icon-check", 128, 128, DrawCheck},         {"icon-rank", 256, 256, DrawRank},
        {"icon-synthesis", 256, 256, DrawSynthesis},
    };
}

}  // namespace Torvane::ArtGen
