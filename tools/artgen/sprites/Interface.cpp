/*
 * Paints the parts that screens are built from: two buttons, a dialog panel, a picture frame and a
 * pointing arrow. The shapes use absolute pixels, so the sizes listed in InterfaceSprites have to
 * agree with the coordinates in each function. Most pieces go down in the same order, shadow, dark
 * edge, colour, then highlights, because each layer covers part of the one before.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

// A pill that stands on a darker lip, so it reads as something to press.
void DrawButton(Canvas& canvas, Color light, Color mid, Color dark) {
    // The look follows the button's height of 160 rather than its width of 512.
    const Look look = Look::ForSize(160);
    const Shape lip = Shape::RoundedRect({10, 20}, {502, 146}, 58);
    // The face ends at 132 and the lip at 146, so 14 pixels of the dark colour stay visible below.
    // The face must be painted after the lip.
    const Shape face = Shape::RoundedRect({10, 8}, {502, 132}, 58);
    ArcadeStyle::Shadow(canvas, lip, look);
    canvas.Fill(lip.Grown(look.outline), Palette::kInk);
    canvas.Fill(lip, dark);
    canvas.Fill(face.Grown(2), Palette::kInk, 0.5f);
    canvas.Fill(face, Paint::Vertical(8, 132, light, mid));
    // Only the top six pixels of the face escape the shifted copy, which gives a bright upper edge
    // that follows the rounded ends.
    canvas.Fill(face - face.Translated({0, 6}), Palette::kWhite, 0.45f);
    const Shape sheen = Shape::RoundedRect({40, 18}, {472, 62}, 22);
    canvas.Fill(sheen, Paint::Vertical(18, 62, WithAlpha(Palette::kWhite, 0.55f), WithAlpha(Palette::kWhite, 0.08f)));
}

void DrawPrimaryButton(Canvas& canvas) {
    DrawButton(canvas, Palette::kGoldLight, Palette::kOrange, Palette::kOrangeDark);
}

void DrawSecondaryButton(Canvas& canvas) {
    DrawButton(canvas, Palette::kCyanLight, Palette::kBlue, Palette::kBlueDark);
}

// A dialog's body: deep indigo, so white text stands out, inside a lavender rim.
void DrawPanel(Canvas& canvas) {
    const Look look = Look::ForSize(400);
    const Shape panel = Shape::RoundedRect({14, 12}, {706, 940}, 56);
    ArcadeStyle::Shadow(canvas, panel, look);
    canvas.Fill(panel.Grown(look.outline), Palette::kInk);
    canvas.Fill(panel, Paint::Vertical(12, 940, Palette::kPurpleLight, Palette::kBlueDark));
    // The inner area is inset by 18 pixels on every side, and that strip is the visible rim.
    // Changing one rectangle without the other makes the rim uneven.
    const Shape inner = Shape::RoundedRect({32, 30}, {688, 922}, 40);
    canvas.Fill(inner.Grown(3), Palette::kInk, 0.6f);
    canvas.Fill(inner, Paint::Vertical(30, 922, Hex(0x3b2a8f), Hex(0x221656)));
    canvas.Fill(inner - inner.Translated({0, 10}), Palette::kWhite, 0.12f);
}

// A gold border with studs at the corners and nothing inside, to lay over any content.
void DrawFrame(Canvas& canvas) {
    const Look look = Look::ForSize(400);
    const Shape outer = Shape::RoundedRect({12, 12}, {500, 500}, 44);
    // Cutting out the middle leaves a band 32 pixels wide, from 12 to 44, and keeps the gradient
    // off the content area.
    const Shape border = outer - Shape::RoundedRect({44, 44}, {468, 468}, 20);
    ArcadeStyle::Shadow(canvas, border, look);
    ArcadeStyle::Body(canvas, border, Paint::Vertical(12, 500, Palette::kGoldLight, Palette::kGoldDark), look);
    // The line at 28 runs along the middle of the band, and the studs are centred on its corners.
    canvas.Fill(Shape::RoundedRect({28, 28}, {484, 484}, 32).Outline(3), Palette::kGoldDark, 0.8f);
    for (const Vector2 corner : {Vector2{28, 28}, Vector2{484, 28}, Vector2{28, 484}, Vector2{484, 484}}) {
        const Shape stud = Shape::RegularPolygon(corner, 20, 4, 45);
        canvas.Fill(stud.Grown(4), Palette::kInk);
        // The gradient is set from each stud's own centre, so upper and lower studs are shaded
        // alike.
        canvas.Fill(stud, Paint::Vertical(corner.y - 20, corner.y + 20, Palette::kPinkLight, Palette::kPinkDark));
        canvas.Fill(Shape::Circle(corner - Vector2{5, 6}, 5), Palette::kWhite, 0.8f);
    }
}

void DrawTutorialArrow(Canvas& canvas) {
    const Look look = Look::ForSize(256);
    const Shape arrow =
        Shape::Polygon({{18, 96}, {132, 96}, {132, 36}, {240, 128}, {132, 220}, {132, 160}, {18, 160}}).Grown(6);
    ArcadeStyle::Shadow(canvas, arrow, look);
    // The polygon spans y from 36 to 220 and grows by 6, hence a gradient from 30 to 226.
    ArcadeStyle::Body(canvas, arrow, Paint::Vertical(30, 226, Palette::kGoldLight, Palette::kOrange), look);
    ArcadeStyle::Gloss(canvas, arrow, 0.45f);
}

}  // namespace

std::vector<SpriteSpec> InterfaceSprites() {
    return {
        {"button-primary", 512, 160, DrawPrimaryButton},
        {"button-secondary", 512, 160, DrawSecondaryButton},
        {"panel", 720, 960, DrawPanel},
        {"frame", 512, 512, DrawFrame},
        {"tutorial-arrow", 256, 256, DrawTutorialArrow},
    };
}

}  // namespace Torvane::ArtGen
