/*
 * Draws a full-screen wallet background and four 128 by 128 icons, and returns them as sprite
 * specs. The icons go through WalletSticker, which applies their shared look, with flat details
 * filled on top. The background is layered from the gradient up: rays, glow, twinkles, then coins.
 * In each picture a later call covers the earlier ones.
 */
#include "tools/artgen/Random.h"
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kWalletIconSize = 128;
const Look kWalletIconLook = Look::ForSize(kWalletIconSize);
constexpr int kVaultWidth = 1080;
constexpr int kVaultHeight = 1920;

void WalletSticker(Canvas& canvas, const Shape& shape, Color light, Color dark) {
    ArcadeStyle::Sticker(canvas, shape, light, dark, kWalletIconLook);
}

// Behind the wallet screens: a deep teal vault glowing from above, token coins resting in the
// corners so the middle stays calm for panels and white text.
void DrawVault(Canvas& canvas) {
    canvas.Fill(
        Shape::Rect({0, 0}, {kVaultWidth, kVaultHeight}),
        Paint::Linear({0, 0}, {0, kVaultHeight}, {{0, Hex(0x0d2b52)}, {0.5f, Hex(0x153a6e)}, {1, Palette::kNightTop}}));
    // The centre is 240 above the canvas, so only the rays that point down into the picture are
    // seen.
    canvas.Fill(Shape::Rays({540, -240}, 20, 0, 4.5f, 2600), Palette::kCyanLight, 0.05f);
    canvas.FillSoft(Shape::Circle({540, -120}, 460), 420, WithAlpha(Palette::kTeal, 0.3f));
    Random random("bg-wallet");
    for (int i = 0; i < 46; ++i) {
        const Vector2 at{random.Uniform(20, kVaultWidth - 20), random.Uniform(20, kVaultHeight - 20)};
        Emblems::Twinkle(canvas, at, random.Uniform(5, 14), random.Uniform(0.2f, 0.55f));
    }
    // The coins and their glows keep to the bottom corners: the highest glow starts at about y
    // 1622 before softening, and the coins leave x 236 to 892 free.
    for (const auto& [at, radius] : {std::pair{Vector2{70, 1780}, 64.0f}, std::pair{Vector2{190, 1860}, 46.0f},
                                     std::pair{Vector2{1010, 1700}, 56.0f}, std::pair{Vector2{930, 1850}, 38.0f}}) {
        canvas.FillSoft(Shape::Circle(at, radius * 1.4f), radius, WithAlpha(Palette::kGoldLight, 0.25f));
        // The rim grows with the coin: about 9 for a radius of 64 and about 5 for 38.
        Emblems::Coin(canvas, at, radius, radius / 7);
    }
}

// A receipt with a clock: the list of past withdrawals.
void DrawWithdrawLog(Canvas& canvas) {
    // The lower edge alternates between y 112 and 102, which makes the torn teeth of the paper.
    const Shape paper = Shape::Polygon(
        {{22, 12}, {92, 12}, {92, 112}, {80, 102}, {68, 112}, {57, 102}, {46, 112}, {34, 102}, {22, 112}});
    WalletSticker(canvas, paper, Palette::kWhite, Palette::kGreyLight);
    for (float y : {34.0f, 52.0f, 70.0f}) {
        canvas.Fill(Shape::Capsule({36, y}, {78, y}, 4), Palette::kSteel);
    }
    // The clock comes after the lines and covers the right end of the lowest one, at y 70.
    WalletSticker(canvas, Shape::Circle({92, 90}, 28), Palette::kCyanLight, Palette::kBlue);
    canvas.Fill(Shape::Circle({92, 90}, 19), Palette::kWhite);
    canvas.Fill(Shape::Capsule({92, 90}, {92, 77}, 3) | Shape::Capsule({92, 90}, {102, 95}, 3), Palette::kInk);
}

// Two sheets, one over the other: copy the address.
void DrawCopy(Canvas& canvas) {
    WalletSticker(canvas, Shape::RoundedRect({18, 14}, {82, 88}, 12), Palette::kSteelLight, Palette::kSteel);
    WalletSticker(canvas, Shape::RoundedRect({44, 38}, {108, 112}, 12), Palette::kWhite, Palette::kGreyLight);
    for (float y : {62.0f, 78.0f, 94.0f}) {
        canvas.Fill(Shape::Capsule({58, y}, {94, y}, 3.5f), Palette::kSteel);
    }
}

// A chain link: the network a token travels on.
void DrawChain(Canvas& canvas) {
    // Before turning, the links overlap from x 50 to 78. Both turn about the canvas's centre, so
    // they stay in line along the slant, and the right one, drawn second, lies on top.
    const Shape left = Shape::RoundedRect({8, 42}, {78, 86}, 22).Outline(9).Rotated(-35, {64, 64});
    const Shape right = Shape::RoundedRect({50, 42}, {120, 86}, 22).Outline(9).Rotated(-35, {64, 64});
    WalletSticker(canvas, left, Palette::kTealLight, Palette::kTealDark);
    WalletSticker(canvas, right, Palette::kCyanLight, Palette::kCyanDark);
}

// A chevron pointing down on a round badge: a drop-down field's choices.
void DrawDropdown(Canvas& canvas) {
    WalletSticker(canvas, Shape::Circle({64, 64}, 54), Palette::kCyanLight, Palette::kBlue);
    const Shape chevron = Shape::Capsule({38, 52}, {64, 80}, 9) | Shape::Capsule({64, 80}, {90, 52}, 9);
    // The grown copy goes underneath and leaves a dark edge of 4 around the white. Joining both
    // strokes first keeps that edge from crossing the tip.
    canvas.Fill(chevron.Grown(4), Palette::kInk);
    canvas.Fill(chevron, Palette::kWhite);
}

}  // namespace

std::vector<SpriteSpec> WalletSprites() {
    return {
        {"bg-wallet", kVaultWidth, kVaultHeight, DrawVault},
        {"icon-withdraw-log", kWalletIconSize, kWalletIconSize, DrawWithdrawLog},
        {"icon-copy", kWalletIconSize, kWalletIconSize, DrawCopy},
        {"icon-chain", kWalletIconSize, kWalletIconSize, DrawChain},
        {"icon-dropdown", kWalletIconSize, kWalletIconSize, DrawDropdown},
    };
}

}  // namespace Torvane::ArtGen
