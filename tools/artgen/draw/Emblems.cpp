/*
 * Paints emblems in layers, back to front: an ink silhouette or shadow first, then the coloured
 * parts, then the highlights, so the order of the fills decides what stays visible. Proportions
 * are fractions of the length or radius, so an emblem scales, while the outline is given
 * separately. Cartridge and Pickaxe are laid out upright and turned about the centre at the end,
 * and their gradients must turn by the same angle or the shading slides off the parts. GoldStar
 * and Coin hand their shadow, body and gloss to ArcadeStyle.
 */
#include "tools/artgen/draw/Emblems.h"

#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"

namespace Torvane::ArtGen {

void Emblems::Cartridge(Canvas& canvas, Vector2 center, float length, float degrees, float outline) {
    const float width = length * 0.36f;
    const float top = center.y - length / 2;
    const float bottom = center.y + length / 2;
    const float neck = top + length * 0.42f;
    // The ellipse is centred on the neck and its vertical radius equals the tip's height, so it
    // just reaches the top. With length 100 and center.y 0, top is -50, neck is -8 and the ellipse
    // rises 42 to -50. The rectangle cuts away its lower half.
    const Shape tip = Shape::Ellipse({center.x, neck}, {width / 2, length * 0.42f}) &
                      Shape::Rect({center.x - width, top - 1}, {center.x + width, neck});
    // The strip runs from 1 above the neck to 2 below it, so tip and casing overlap and no gap
    // shows between their soft edges.
    const Shape tipBody = tip | Shape::Rect({center.x - width / 2, neck - 1}, {center.x + width / 2, neck + 2});
    const Shape casing =
        Shape::RoundedRect({center.x - width / 2, neck}, {center.x + width / 2, bottom}, width * 0.12f);
    const Shape rim = Shape::RoundedRect({center.x - width * 0.58f, bottom - length * 0.1f},
                                         {center.x + width * 0.58f, bottom}, width * 0.1f);
    // The parts are joined before growing, so the ink follows the outer contour and does not ring
    // each part.
    const Shape whole = (tipBody | casing | rim).Rotated(degrees, center);
    canvas.Fill(whole.Grown(outline), Palette::kInk);
    // Both gradient ends share the same y before turning, so the colours run straight across the
    // width and the value of that y has no effect.
    canvas.Fill(tipBody.Rotated(degrees, center),
                Paint::Linear(RotatedAbout({center.x - width / 2, 0}, center, degrees),
                              RotatedAbout({center.x + width / 2, 0}, center, degrees),
                              {{0, Palette::kOrangeLight}, {1, Palette::kOrangeDark}}));
    const Paint brass = Paint::Linear(RotatedAbout({center.x - width / 2, 0}, center, degrees),
                                      RotatedAbout({center.x + width / 2, 0}, center, degrees),
                                      {{0, Palette::kGoldLight}, {0.5f, Palette::kGold}, {1, Palette::kGoldDark}});
    canvas.Fill(casing.Rotated(degrees, center), brass);
    canvas.Fill(rim.Rotated(degrees, center), brass);
    // This line covers the joint where the orange tip meets the brass, so it has to come after
    // both fills.
    canvas.Fill(Shape::Capsule({center.x - width / 2, neck}, {center.x + width / 2, neck}, outline * 0.35f)
                    .Rotated(degrees, center),
                Palette::kInk, 0.8f);
    canvas.Fill(Shape::Capsule({center.x - width * 0.22f, neck + length * 0.08f},
                               {center.x - width * 0.22f, bottom - length * 0.16f}, width * 0.08f)
                    .Rotated(degrees, center),
                Palette::kWhite, 0.55f);
}

void Emblems::Bomb(Canvas& canvas, Vector2 center, float radius, float outline) {
    const Shape ball = Shape::Circle(center, radius);
    // With y growing downwards, -50 degrees points up and to the right.
    const Vector2 capCenter = Polar(center, radius * 0.95f, -50);
    // The cap is built around the origin so that it turns about its own middle and is moved
    // afterwards; turning after the move would swing it around the picture's corner. The 40 is -50
    // + 90, which makes its upright axis point away from the ball's centre.
    const Shape cap =
        Shape::RoundedRect({-radius * 0.22f, -radius * 0.2f}, {radius * 0.22f, radius * 0.2f}, radius * 0.05f)
            .Rotated(40, {0, 0})
            .Translated(capCenter);
    const Vector2 fuseStart = Polar(center, radius * 1.12f, -50);
    // The arc's centre lies one arc radius to the right of fuseStart, so 180 degrees is exactly
    // fuseStart, and the fuse climbs over the top to 290.
    const Shape fuse = Shape::Arc(fuseStart + Vector2{radius * 0.35f, 0}, radius * 0.35f, 180, 290, radius * 0.07f);
    // Repeats the arc's centre, radius and end angle to find the fuse's tip; a change to one must
    // be made in both or the spark comes loose.
    const Vector2 sparkAt = Polar(fuseStart + Vector2{radius * 0.35f, 0}, radius * 0.35f, 290);
    canvas.Fill((ball | cap | fuse).Grown(outline), Palette::kInk);
    canvas.Fill(fuse, Palette::kWoodLight);
    canvas.Fill(ball, Paint::Radial(center - Vector2{radius * 0.35f, radius * 0.4f}, radius * 1.6f,
                                    {{0, Palette::kGreyDark}, {0.5f, Hex(0x2e2a45)}, {1, Palette::kInk}}));
    // The cap is filled after the fuse and hides its root: it reaches out to 0.95 + 0.2 = 1.15
    // radii, while the fuse starts at 1.12.
    canvas.Fill(cap, Paint::Vertical(capCenter.y - radius * 0.25f, capCenter.y + radius * 0.25f, Palette::kSteelLight,
                                     Palette::kSteelDark));
    canvas.Fill(Shape::Ellipse(center - Vector2{radius * 0.38f, radius * 0.42f}, {radius * 0.22f, radius * 0.14f})
                    .Rotated(-35, center - Vector2{radius * 0.38f, radius * 0.42f}),
                Palette::kWhite, 0.7f);
    const Shape spark = Shape::Star(sparkAt, radius * 0.42f, radius * 0.16f, 8, 10);
    // The spark is left out of the ink silhouette and gets a thinner red edge of its own.
    canvas.Fill(spark.Grown(outline * 0.6f), Palette::kRed);
    canvas.Fill(spark, Palette::kGoldLight);
    canvas.Fill(Shape::Circle(sparkAt, radius * 0.1f), Palette::kWhite);
}

void Emblems::GoldStar(Canvas& canvas, Vector2 center, float radius, float outline) {
    // At -90 degrees the first point faces straight up; the facets below rely on this angle and on
    // the 0.48 inner ratio.
    const Shape star = Shape::Star(center, radius, radius * 0.48f, 5, -90);
    const Look look{outline, radius * 0.08f, radius * 0.08f, radius * 0.08f};
    ArcadeStyle::Shadow(canvas, star, look);
    ArcadeStyle::Body(canvas, star,
                      Paint::Vertical(center.y - radius, center.y + radius, Palette::kGoldLight, Palette::kGoldDark),
                      look);
    // The lit half of each point gives the star its folded, embossed look.
    std::vector<Shape> facets;
    for (int i = 0; i < 5; ++i) {
        const float angle = -90.0f + 72.0f * static_cast<float>(i);
        // Each triangle joins the centre, a tip and the inner corner 36 degrees before it. For i =
        // 0 that is the tip at -90 and the corner at -126, the left half of the top point.
        facets.push_back(
            Shape::Polygon({center, Polar(center, radius, angle), Polar(center, radius * 0.48f, angle - 36)}));
    }
    canvas.Fill(Shape::UnionOf(std::move(facets)), Palette::kWhite, 0.3f);
    ArcadeStyle::Gloss(canvas, star, 0.35f);
}

// The soft glow goes under the star, and opacity scales both, so they fade together.
void Emblems::Twinkle(Canvas& canvas, Vector2 center, float radius, float opacity) {
    canvas.FillSoft(Shape::Circle(center, radius * 0.35f), radius * 0.3f, Palette::kWhite, 0.6f * opacity);
    canvas.Fill(Shape::Star(center, radius, radius * 0.22f, 4, 0), Palette::kWhite, opacity);
}

void Emblems::Pickaxe(Canvas& canvas, Vector2 center, float length, float degrees, float outline) {
    const float top = center.y - length / 2;
    const Shape handle =
        Shape::Capsule({center.x, center.y + length / 2}, {center.x, top + length * 0.08f}, length * 0.055f);
    // The head arches over the top of the handle and tapers to two points.
    const Vector2 arch{center.x, top + length * 0.5f};
    // top is half a length above the centre, so arch coincides with center and the arc peaks
    // exactly at top. Its 232 to 308 degrees are 38 on either side of 270, straight up.
    const float radius = length * 0.5f;
    const Shape head = Shape::Arc(arch, radius, 232, 308, length * 0.06f) |
                       Shape::Circle({center.x, top + length * 0.02f}, length * 0.085f);
    const Shape whole = (handle | head).Rotated(degrees, center);
    const Look parts{outline * 0.5f, 0, 0, length * 0.03f};
    canvas.Fill(whole.Grown(outline), Palette::kInk);
    ArcadeStyle::Body(canvas, handle.Rotated(degrees, center),
                      Paint::Linear(RotatedAbout({center.x - length * 0.05f, 0}, center, degrees),
                                    RotatedAbout({center.x + length * 0.05f, 0}, center, degrees),
                                    {{0, Palette::kWoodLight}, {1, Palette::kWoodDark}}),
                      parts);
    // The steel gradient is defined upright and turned as a whole, which matches the handle's
    // approach of turning the gradient's end points.
    ArcadeStyle::Body(
        canvas, head.Rotated(degrees, center),
        Paint::Vertical(top - length * 0.1f, top + length * 0.2f, Palette::kSteelLight, Palette::kSteelDark)
            .Rotated(degrees, center),
        parts);
}

void Emblems::Coin(Canvas& canvas, Vector2 center, float radius, float outline) {
    const Shape disc = Shape::Circle(center, radius);
    const Look look{outline, radius * 0.08f, radius * 0.06f, radius * 0.07f};
    ArcadeStyle::Shadow(canvas, disc, look);
    ArcadeStyle::Body(canvas, disc,
                      Paint::Radial(center - Vector2{radius * 0.3f, radius * 0.3f}, radius * 1.5f,
                                    {{0, Palette::kGoldLight}, {0.45f, Palette::kGold}, {1, Palette::kGoldDark}}),
                      look);
    // The ring is centred on 0.72 of the radius and 0.07 wide, so it spans 0.685 to 0.755.
    canvas.Fill(Shape::Circle(center, radius * 0.72f).Outline(radius * 0.07f), Palette::kGoldDark, 0.85f);
    const Shape star = Shape::Star(center, radius * 0.5f, radius * 0.22f, 5, -90);
    // A slightly larger dark star beneath the bright one leaves an even border around it.
    canvas.Fill(star.Grown(radius * 0.06f), Palette::kGoldDark);
    canvas.Fill(star, Paint::Vertical(center.y - radius * 0.5f, center.y + radius * 0.4f, Palette::kCream,
                                      Palette::kGoldLight));
    ArcadeStyle::Gloss(canvas, disc, 0.45f);
}

}  // namespace Torvane::ArtGen
