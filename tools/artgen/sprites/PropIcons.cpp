/*
 * Draws three 128 by 128 icons and returns them as sprite specs. Each Draw function paints the
 * shared badge first and its motif second, so the badge's rays and gloss stay under the motif. No
 * pixel is drawn until a spec's draw function is called with a canvas.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kPropIconSize = 128;

// The power-up badge: a rounded square in the power-up's colour with rays behind the motif.
void Badge(Canvas& canvas, Color light, Color dark) {
    const Look look = Look::ForSize(kPropIconSize);
    const Shape badge = Shape::RoundedRect({10, 8}, {118, 114}, 26);
    ArcadeStyle::Shadow(canvas, badge, look);
    ArcadeStyle::Body(canvas, badge, Paint::Vertical(8, 114, light, dark), look);
    // The badge shrunk by 6 clips the rays, which keeps them off its rim.
    canvas.Fill(Shape::Rays({64, 61}, 12, 0, 7, 90) & badge.Grown(-6), Palette::kWhite, 0.14f);
    ArcadeStyle::Gloss(canvas, badge, 0.35f);
}

void DrawMulti(Canvas& canvas) {
    Badge(canvas, Palette::kCyan, Palette::kBlueDark);
    Emblems::Cartridge(canvas, {46, 63}, 78, 0, 3.5f);
    Emblems::Cartridge(canvas, {82, 63}, 78, 0, 3.5f);
}

void DrawScatter(Canvas& canvas) {
    Badge(canvas, Palette::kGreenLight, Palette::kGreenDark);
    // The pivot is 60 below the side cartridges' start, so a turn of 28 degrees moves each about
    // 28 sideways and 7 down.
    const Vector2 pivot{64, 120};
    Emblems::Cartridge(canvas, RotatedAbout({64, 60}, pivot, -28), 64, -28, 3.5f);
    Emblems::Cartridge(canvas, RotatedAbout({64, 60}, pivot, 28), 64, 28, 3.5f);
    Emblems::Cartridge(canvas, {64, 58}, 70, 0, 3.5f);
}

void DrawBomb(Canvas& canvas) {
    Badge(canvas, Palette::kRedLight, Palette::kRedDark);
    Emblems::Bomb(canvas, {58, 70}, 32, 3.5f);
}

}  // namespace

std::vector<SpriteSpec> PropIconSprites() {
    return {
        {"icon-prop-1", kPropIconSize, kPropIconSize, DrawMulti},
        {"icon-prop-2", kPropIconSize, kPropIconSize, DrawScatter},
        {"icon-prop-3", kPropIconSize, kPropIconSize, DrawBomb},
    };
}

}  // namespace Torvane::ArtGen
