#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <cmath>

namespace Torvane::ArtGen {
namespace {

constexpr float kPi = 3.14159265f;

// Behind a revealed card: a burst of golden light that turns. Its rays alternate wide and narrow
// and fade out before the edge, so a turning square shows no corners.
void DrawRevealRays(Canvas& canvas) {
    const Vector2 center{512, 512};
    const Paint fade = Paint::Radial(center, 500,
                                     {{0, WithAlpha(Palette::kCream, 0.95f)},
                                      {0.35f, WithAlpha(Palette::kGoldLight, 0.7f)},
                                      {1, WithAlpha(Palette::kGold, 0)}});
    canvas.Fill(Shape::Rays(center, 12, -90, 7, 500), fade);
    canvas.Fill(Shape::Rays(center, 12, -75, 3, 440), fade, 0.6f);
    canvas.FillSoft(Shape::Circle(center, 150), 150, WithAlpha(Palette::kGoldLight, 0.8f));
    canvas.FillSoft(Shape::Circle(center, 70), 70, WithAlpha(Palette::kWhite, 0.9f));
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * kPi / 4 + 0.4f;
        const float reach = i % 2 == 0 ? 330.0f : 250.0f;
        Emblems::Twinkle(canvas, {center.x + reach * std::cos(angle), center.y + reach * std::sin(angle)},
                         i % 2 == 0 ? 26.0f : 18.0f);
    }
}

// The title bar's link to buying more: a white plus on a green badge.
void DrawAdd(Canvas& canvas) {
    const Look look = Look::ForSize(128);
    ArcadeStyle::Sticker(canvas, Shape::Circle({64, 62}, 54),
                         Paint::Vertical(8, 116, Palette::kGreenLight, Palette::kGreenDark), look);
    const Shape plus = Shape::Capsule({36, 62}, {92, 62}, 9) | Shape::Capsule({64, 34}, {64, 90}, 9);
    canvas.Fill(plus.Grown(5), Palette::kInk);
    canvas.Fill(plus, Palette::kWhite);
}

// Under the six compose slots: a glowing magic circle, two rings of dots round a six-pointed star.
void DrawSynthesisCircle(Canvas& canvas) {
    const Vector2 center{480, 480};
    canvas.FillSoft(Shape::Circle(center, 380), 90, WithAlpha(Palette::kPurple, 0.45f));
    canvas.Fill(Shape::Arc(center, 420, 0, 360, 7), WithAlpha(Palette::kPurpleLight, 0.85f));
    canvas.Fill(Shape::Arc(center, 380, 0, 360, 3), WithAlpha(Palette::kPinkLight, 0.7f));
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * kPi / 12;
        canvas.Fill(Shape::Circle({center.x + 400 * std::cos(angle), center.y + 400 * std::sin(angle)},
                                  i % 2 == 0 ? 9.0f : 5.0f),
                    WithAlpha(Palette::kGoldLight, 0.9f));
    }
    const Shape star = Shape::Star(center, 340, 196, 6, -90);
    canvas.Fill(star.Outline(6), WithAlpha(Palette::kCyanLight, 0.55f));
    canvas.Fill(Shape::Arc(center, 196, 0, 360, 4), WithAlpha(Palette::kCyanLight, 0.55f));
    canvas.FillSoft(Shape::Circle(center, 120), 110, WithAlpha(Palette::kGoldLight, 0.55f));
}

}  // namespace

std::vector<SpriteSpec> LuckBoxSprites() {
    return {
        {"reveal-rays", 1024, 1024, DrawRevealRays},
        {"icon-add", 128, 128, DrawAdd},
        {"synthesis-circle", 960, 960, DrawSynthesisCircle},
    };
}

}  // namespace Torvane::ArtGen
