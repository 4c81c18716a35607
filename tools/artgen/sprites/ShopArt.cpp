#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
// Its own namespace: the unity build puts this file beside the other sprite files.
namespace ShopArt {

constexpr int kIconSize = 128;
constexpr int kStageSize = 256;
constexpr int kBackgroundWidth = 1080;
constexpr int kBackgroundHeight = 1920;
const Look kIconLook = Look::ForSize(kIconSize);

void Sticker(Canvas& canvas, const Shape& shape, Color light, Color dark, const Look& look = kIconLook) {
    ArcadeStyle::Sticker(canvas, shape, light, dark, look);
}

// The armoury wall behind the gun cards: a deep violet gradient, a diamond-plate pattern that
// fades towards the bottom and two spotlights from the top.
void DrawShopBackground(Canvas& canvas) {
    const Shape all = Shape::Rect({0, 0}, {kBackgroundWidth, kBackgroundHeight});
    canvas.Fill(all, Paint::Vertical(0, kBackgroundHeight, Palette::kNightTop, Palette::kPurpleDark));
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 14; ++column) {
            const float x = column * 80.0f + (row % 2 == 0 ? 0 : 40);
            const float y = row * 80.0f + 40;
            canvas.Fill(Shape::RegularPolygon({x, y}, 18, 4, 45), Palette::kPurpleLight,
                        0.10f * (1.0f - static_cast<float>(row) / 28));
        }
    }
    for (const float x : {200.0f, 880.0f}) {
        canvas.FillSoft(Shape::Polygon({{x - 40, 0}, {x + 40, 0}, {x + 260, 1400}, {x - 260, 1400}}), 120,
                        Palette::kCyanLight, 0.10f);
    }
}

// The lit round stage a gun card stands its gun on.
void DrawGunStage(Canvas& canvas) {
    canvas.Fill(Shape::Circle({128, 120}, 118),
                Paint::Radial({128, 110}, 118,
                              {{0, WithAlpha(Palette::kCyanLight, 0.55f)}, {1, WithAlpha(Palette::kPurple, 0)}}));
    const Shape top = Shape::Ellipse({128, 214}, {108, 26});
    const Shape side = Shape::RoundedRect({20, 214}, {236, 240}, 8) | Shape::Ellipse({128, 240}, {108, 14});
    Sticker(canvas, side, Palette::kPurple, Palette::kPurpleDark, Look::ForSize(kStageSize));
    Sticker(canvas, top, Palette::kPurpleLight, Palette::kPurple, Look::ForSize(kStageSize));
    canvas.Fill(Shape::Ellipse({128, 212}, {70, 12}), Palette::kCyanLight, 0.45f);
}

// A white tick on a green disc: the gun in use.
void DrawInUse(Canvas& canvas) {
    Sticker(canvas, Shape::Circle({64, 64}, 56), Palette::kGreenLight, Palette::kGreenDark);
    canvas.Fill(Shape::Capsule({36, 66}, {56, 86}, 9) | Shape::Capsule({56, 86}, {94, 42}, 9), Palette::kWhite);
}

// An alarm clock: the time a held gun has left.
void DrawClock(Canvas& canvas) {
    Sticker(canvas, Shape::Circle({34, 30}, 16) | Shape::Circle({94, 30}, 16), Palette::kRedLight, Palette::kRedDark);
    Sticker(canvas, Shape::Circle({64, 70}, 50), Palette::kGreenLight, Palette::kGreenDark);
    canvas.Fill(Shape::Circle({64, 70}, 38), Palette::kWhite);
    canvas.Fill(
        Shape::Capsule({64, 70}, {64, 42}, 5) | Shape::Capsule({64, 70}, {86, 80}, 5) | Shape::Circle({64, 70}, 7),
        Palette::kInk);
}

// An hourglass: how long a bought gun is held.
void DrawHourglass(Canvas& canvas) {
    const Shape glass = Shape::Polygon({{30, 22}, {98, 22}, {70, 64}, {98, 106}, {30, 106}, {58, 64}});
    Sticker(canvas, glass, Palette::kCyanLight, Palette::kBlue);
    canvas.Fill(Shape::Polygon({{44, 32}, {84, 32}, {64, 58}}), Palette::kGoldLight);
    canvas.Fill(Shape::Polygon({{64, 76}, {88, 100}, {40, 100}}), Palette::kGold);
    Sticker(canvas, Shape::RoundedRect({18, 8}, {110, 24}, 6), Palette::kWoodLight, Palette::kWoodDark);
    Sticker(canvas, Shape::RoundedRect({18, 104}, {110, 120}, 6), Palette::kWoodLight, Palette::kWoodDark);
}

}  // namespace ShopArt

std::vector<SpriteSpec> ShopSprites() {
    return {
        {"bg-shop", ShopArt::kBackgroundWidth, ShopArt::kBackgroundHeight, ShopArt::DrawShopBackground},
        {"shop-gun-stage", ShopArt::kStageSize, ShopArt::kStageSize, ShopArt::DrawGunStage},
        {"badge-in-use", ShopArt::kIconSize, ShopArt::kIconSize, ShopArt::DrawInUse},
        {"icon-gun-clock", ShopArt::kIconSize, ShopArt::kIconSize, ShopArt::DrawClock},
        {"icon-hourglass", ShopArt::kIconSize, ShopArt::kIconSize, ShopArt::DrawHourglass},
    };
}

}  // namespace Torvane::ArtGen
