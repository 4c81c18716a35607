#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <cmath>

namespace Torvane::ArtGen {
namespace {

constexpr int kProfileIconSize = 128;
const Look kProfileIconLook = Look::ForSize(kProfileIconSize);
constexpr int kSwitchWidth = 192;
constexpr int kSwitchHeight = 96;
const Look kSwitchLook = Look::ForSize(kSwitchHeight);

// A white mark with the house outline, laid over a badge.
void InkedMark(Canvas& canvas, const Shape& mark) {
    canvas.Fill(mark.Grown(4), Palette::kInk);
    canvas.Fill(mark, Palette::kWhite);
}

// The sound setting: a speaker with its waves on a purple badge.
void DrawSound(Canvas& canvas) {
    ArcadeStyle::Sticker(canvas, Shape::Circle({64, 62}, 54), Palette::kPurpleLight, Palette::kPurpleDark,
                         kProfileIconLook);
    const Shape speaker =
        Shape::RoundedRect({28, 48}, {46, 76}, 4) | Shape::Polygon({{42, 50}, {66, 32}, {66, 92}, {42, 74}});
    InkedMark(canvas, speaker | Shape::Arc({66, 62}, 16, -50, 50, 4.5f) | Shape::Arc({66, 62}, 30, -50, 50, 4.5f));
}

// The privacy policy: a shield with a tick.
void DrawPolicy(Canvas& canvas) {
    const Shape shield =
        Shape::Polygon({{64, 10}, {108, 26}, {106, 66}, {92, 94}, {64, 116}, {36, 94}, {22, 66}, {20, 26}});
    ArcadeStyle::Sticker(canvas, shield, Palette::kTealLight, Palette::kTealDark, kProfileIconLook);
    InkedMark(canvas, Shape::Capsule({42, 62}, {58, 78}, 7) | Shape::Capsule({58, 78}, {86, 44}, 7));
}

// Logout: a door left open with an arrow stepping out of it.
void DrawLogout(Canvas& canvas) {
    ArcadeStyle::Sticker(canvas, Shape::RoundedRect({16, 12}, {74, 116}, 8), Palette::kWoodLight, Palette::kWoodDark,
                         kProfileIconLook);
    canvas.Fill(Shape::RoundedRect({26, 22}, {64, 106}, 4), Palette::kInk, 0.55f);
    canvas.Fill(Shape::Circle({56, 66}, 5), Palette::kGoldLight);
    const Shape arrow = Shape::Polygon({{52, 54}, {84, 54}, {84, 38}, {116, 64}, {84, 90}, {84, 74}, {52, 74}});
    canvas.Fill(arrow.Grown(5), Palette::kInk);
    canvas.Fill(arrow, Paint::Vertical(38, 90, Palette::kWhite, Palette::kGreyLight));
}

// The coin exchange: a coin in a ring of two arrows turning after each other.
void DrawExchange(Canvas& canvas) {
    constexpr Vector2 kCenter{64, 64};
    constexpr float kRadius = 46;
    for (const float to : {320.0f, 140.0f}) {
        const float radians = Radians(to);
        const Vector2 along{-std::sin(radians), std::cos(radians)};  // clockwise
        const Vector2 out{std::cos(radians), std::sin(radians)};
        const Vector2 end = Polar(kCenter, kRadius, to);
        const Shape head = Shape::Polygon({end + along * 20, end + out * 15 - along * 2, end - out * 15 - along * 2});
        ArcadeStyle::Sticker(canvas, Shape::Arc(kCenter, kRadius, to - 120, to, 7) | head, Palette::kGoldLight,
                             Palette::kOrange, kProfileIconLook);
    }
    Emblems::Coin(canvas, kCenter, 27, kProfileIconLook.outline * 0.8f);
}

// A slide switch, its knob to the right on green when on, to the left on grey when off.
void DrawSwitch(Canvas& canvas, bool on) {
    const Shape track = Shape::RoundedRect({8, 10}, {184, 82}, 36);
    if (on) {
        ArcadeStyle::Sticker(canvas, track, Palette::kGreenLight, Palette::kGreenDark, kSwitchLook);
    } else {
        ArcadeStyle::Sticker(canvas, track, Palette::kGrey, Palette::kGreyDark, kSwitchLook);
    }
    const Vector2 knob = on ? Vector2{146, 46} : Vector2{46, 46};
    ArcadeStyle::Sticker(canvas, Shape::Circle(knob, 30), Palette::kWhite, Palette::kGreyLight, kSwitchLook);
}

}  // namespace

std::vector<SpriteSpec> ProfileSprites() {
    return {
        {"icon-sound", kProfileIconSize, kProfileIconSize, DrawSound},
        {"icon-policy", kProfileIconSize, kProfileIconSize, DrawPolicy},
        {"icon-logout", kProfileIconSize, kProfileIconSize, DrawLogout},
        {"icon-exchange", kProfileIconSize, kProfileIconSize, DrawExchange},
        {"switch-on", kSwitchWidth, kSwitchHeight, [](Canvas& canvas) { DrawSwitch(canvas, true); }},
        {"switch-off", kSwitchWidth, kSwitchHeight, [](Canvas& canvas) { DrawSwitch(canvas, false); }},
    };
}

}  // namespace Torvane::ArtGen
