/*
 * Draws eight 128 by 128 token icons and returns them as sprite specs. Five of them pass a tint
 * and a small drawing function to Disc, which paints the coin-like base, calls that function for
 * the face and adds the gloss on top. Those functions build one combined shape and give it to
 * Emblem for its edge and shade. The coin, the diamond and the ticket have their own outlines or
 * drawing and bypass Disc.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Glyphs.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kTokenIconSize = 128;
// The centre is 3 above the middle of the canvas. With a radius of 53 the disc spans y 8 to 114,
// which leaves more room below it than above.
const Vector2 kCenter{64, 61};
constexpr float kTokenRadius = 53;

// The three stops of a disc's gradient from the lit spot outwards; the dark one also colours the
// ring around the face.
struct Tint {
    Color light;
    Color mid;
    Color dark;
};

// A coin-like disc with a rim, the way every token icon starts; the emblem goes on its face.
template <typename Emblem>
void Disc(Canvas& canvas, Tint tint, Emblem emblem) {
    const Look look = Look::ForSize(kTokenIconSize);
    const Shape disc = Shape::Circle(kCenter, kTokenRadius);
    ArcadeStyle::Shadow(canvas, disc, look);
    // The gradient starts 14 left of and 16 above the centre, so the disc looks lit from the upper
    // left. Its radius is 79.5 while the farthest rim point is about 74 away, so the rim comes
    // close to the dark tint without quite reaching it.
    ArcadeStyle::Body(canvas, disc,
                      Paint::Radial(kCenter - Vector2{14, 16}, kTokenRadius * 1.5f,
                                    {{0, tint.light}, {0.45f, tint.mid}, {1, tint.dark}}),
                      look);
    const Shape face = Shape::Circle(kCenter, kTokenRadius - 9);
    // The white ring sits 1.5 lower than the dark one painted over it, so only a thin light lip
    // shows under the dark line.
    canvas.Fill(face.Outline(3).Translated({0, 1.5f}), Palette::kWhite, 0.35f);
    canvas.Fill(face.Outline(3), tint.dark, 0.8f);
    // The emblem comes before the gloss, so the highlight passes over both disc and emblem.
    emblem(canvas);
    ArcadeStyle::Gloss(canvas, disc, 0.45f);
}

// An emblem in white with a thin dark edge and a drop of shade, readable on any disc.
void Emblem(Canvas& canvas, const Shape& shape, Color edge) {
    // The layers must go down in this order: the shifted shade, the grown edge, then the shape
    // itself, which leaves 2.5 of the edge visible all round.
    canvas.Fill(shape.Grown(2.5f).Translated({0, 3}), Palette::kInk, 0.3f);
    canvas.Fill(shape.Grown(2.5f), edge);
    // The gradient takes its ends from the shape's own bounds, so an emblem of any height runs
    // from full white to full grey.
    canvas.Fill(shape,
                Paint::Vertical(shape.GetBounds().top, shape.GetBounds().bottom, Palette::kWhite, Palette::kGreyLight));
}

void DrawCoin(Canvas& canvas) { Emblems::Coin(canvas, kCenter, kTokenRadius, Look::ForSize(kTokenIconSize).outline); }

void DrawUsdt(Canvas& canvas) {
    Disc(canvas, {Palette::kTealLight, Palette::kTeal, Palette::kTealDark}, [](Canvas& c) {
        const Shape bar = Shape::RoundedRect({kCenter.x - 27, kCenter.y - 27}, {kCenter.x + 27, kCenter.y - 15}, 3);
        const Shape stem = Shape::RoundedRect({kCenter.x - 7, kCenter.y - 20}, {kCenter.x + 7, kCenter.y + 29}, 3);
        const Shape band = Shape::Ellipse({kCenter.x, kCenter.y - 2}, {30, 8}).Outline(5);
        // The parts are joined before Emblem sees them, so the dark edge follows the whole sign
        // and does not cut across the joints.
        Emblem(c, bar | stem | band, Palette::kTealDark);
    });
}

void DrawWeth(Canvas& canvas) {
    Disc(canvas, {Palette::kPinkLight, Palette::kPink, Palette::kPinkDark}, [](Canvas& c) {
        const float x = kCenter.x;
        const float y = kCenter.y;
        // The upper piece ends 2 below the centre at its sides and 12 in the middle; the lower one
        // starts at 8 and 19. That leaves a slanted gap of 6 to 7 between them.
        const Shape upper = Shape::Polygon({{x, y - 33}, {x + 20, y + 2}, {x, y + 12}, {x - 20, y + 2}});
        const Shape lower = Shape::Polygon({{x - 20, y + 8}, {x, y + 19}, {x + 20, y + 8}, {x, y + 34}});
        Emblem(c, upper | lower, Palette::kPinkDark);
        // The lit left half of the crystal.
        c.Fill(Shape::Polygon({{x, y - 33}, {x, y + 12}, {x - 20, y + 2}}), Palette::kPinkLight, 0.45f);
        c.Fill(Shape::Polygon({{x - 20, y + 8}, {x, y + 19}, {x, y + 34}}), Palette::kPinkLight, 0.45f);
    });
}

void DrawWbtc(Canvas& canvas) {
    Disc(canvas, {Palette::kOrangeLight, Palette::kOrange, Palette::kOrangeDark}, [](Canvas& c) {
        const Shape letter = Glyphs::Text("B", kCenter, 50, 0.2f);
        const Shape ticks = Shape::UnionOf({
            Shape::Capsule({kCenter.x - 6, kCenter.y - 32}, {kCenter.x - 6, kCenter.y - 22}, 3),
            Shape::Capsule({kCenter.x + 5, kCenter.y - 32}, {kCenter.x + 5, kCenter.y - 22}, 3),
            Shape::Capsule({kCenter.x - 6, kCenter.y + 22}, {kCenter.x - 6, kCenter.y + 32}, 3),
            Shape::Capsule({kCenter.x + 5, kCenter.y + 22}, {kCenter.x + 5, kCenter.y + 32}, 3),
        });
        // Letter and ticks turn as one shape about the disc's centre, so the ticks stay in line
        // with the letter.
        Emblem(c, (letter | ticks).Rotated(12, kCenter), Palette::kOrangeDark);
    });
}

void DrawMatic(Canvas& canvas) {
    Disc(canvas, {Palette::kPurpleLight, Palette::kPurple, Palette::kPurpleDark}, [](Canvas& c) {
        // The hexagons' centres are about 22 apart with a radius of 17, so they overlap. Outlining
        // each before the union keeps both rings whole; outlining the union would lose the lines
        // inside.
        const Shape left = Shape::RegularPolygon({kCenter.x - 10, kCenter.y + 5}, 17, 6, 0).Outline(7);
        const Shape right = Shape::RegularPolygon({kCenter.x + 10, kCenter.y - 5}, 17, 6, 0).Outline(7);
        Emblem(c, left | right, Palette::kPurpleDark);
    });
}

void DrawUnknown(Canvas& canvas) {
    Disc(canvas, {Palette::kGreyLight, Palette::kGrey, Palette::kGreyDark},
         [](Canvas& c) { Emblem(c, Glyphs::Text("?", kCenter, 52, 0.2f), Palette::kGreyDark); });
}

void DrawDiamond(Canvas& canvas) {
    const Look look = Look::ForSize(kTokenIconSize);
    const float x = 64;
    // The facets below reuse these corners, so a change here must be repeated there.
    const std::vector<Vector2> outline = {{x - 50, 46}, {x - 28, 20}, {x + 28, 20}, {x + 50, 46}, {x, 112}};
    const Shape gem = Shape::Polygon(outline);
    ArcadeStyle::Shadow(canvas, gem, look);
    ArcadeStyle::Body(canvas, gem, Paint::Vertical(20, 112, Palette::kCyanLight, Palette::kCyanDark), look);
    // Facets: a lit table, a band of crown facets and the pavilion split into light and shade.
    canvas.Fill(Shape::Polygon({{x - 28, 20}, {x - 14, 46}, {x - 50, 46}}), Palette::kCyanLight, 0.9f);
    // The three upper facets meet at x 50 and 78 on the line y 46, and the three lower ones start
    // from the same points, so together they cover the gem without gaps.
    canvas.Fill(Shape::Polygon({{x - 14, 46}, {x - 28, 20}, {x + 28, 20}, {x + 14, 46}}), Palette::kWhite, 0.55f);
    canvas.Fill(Shape::Polygon({{x + 28, 20}, {x + 50, 46}, {x + 14, 46}}), Palette::kCyan, 0.9f);
    canvas.Fill(Shape::Polygon({{x - 50, 46}, {x - 14, 46}, {x, 112}}), Palette::kCyan, 0.6f);
    canvas.Fill(Shape::Polygon({{x - 14, 46}, {x + 14, 46}, {x, 112}}), Palette::kCyanLight, 0.6f);
    canvas.Fill(Shape::Polygon({{x + 14, 46}, {x + 50, 46}, {x, 112}}), Palette::kCyanDark, 0.7f);
    // A thin dark line over the seam between upper and lower facets.
    canvas.Fill(Shape::Capsule({x - 48, 46}, {x + 48, 46}, 1.2f), Palette::kInk, 0.35f);
    canvas.Fill(Shape::Star({x - 22, 34}, 10, 3, 4, 0), Palette::kWhite);
}

void DrawTicket(Canvas& canvas) {
    const Look look = Look::ForSize(kTokenIconSize);
    const Vector2 center{64, 60};
    const Shape card = Shape::RoundedRect({10, 32}, {118, 90}, 10);
    // The circles are centred on the card's short edges at half its height, so each cuts a
    // half-round notch of radius 11.
    const Shape notches = Shape::Circle({10, 61}, 11) | Shape::Circle({118, 61}, 11);
    const Shape ticket = (card - notches).Rotated(-14, center);
    ArcadeStyle::Shadow(canvas, ticket, look);
    ArcadeStyle::Body(canvas, ticket, Paint::Vertical(24, 100, Palette::kOrangeLight, Palette::kRed), look);
    std::vector<Shape> holes;
    // Gives five holes, at y 38, 49.5, 61, 72.5 and 84; the next would be at 95.5, beyond the
    // limit.
    for (float y = 38; y < 90; y += 11.5f) {
        holes.push_back(Shape::Circle({84, y}, 2.6f));
    }
    // Holes and star are laid out on the upright card and then turned by the ticket's own angle
    // about the same point. A different angle or centre would make them drift off the card.
    canvas.Fill(Shape::UnionOf(std::move(holes)).Rotated(-14, center), Palette::kRedDark, 0.8f);
    const Shape star = Shape::Star({50, 61}, 21, 9, 5, -90).Rotated(-14, center);
    canvas.Fill(star.Grown(2.5f), Palette::kRedDark);
    canvas.Fill(star, Paint::Vertical(38, 84, Palette::kCream, Palette::kGoldLight));
    ArcadeStyle::Gloss(canvas, ticket, 0.4f);
}

}  // namespace

std::vector<SpriteSpec> TokenIconSprites() {
    return {
        {"icon-token-coin", kTokenIconSize, kTokenIconSize, DrawCoin},
        {"icon-token-diamond", kTokenIconSize, kTokenIconSize, DrawDiamond},
        {"icon-token-ticket", kTokenIconSize, kTokenIconSize, DrawTicket},
        {"icon-token-usdt", kTokenIconSize, kTokenIconSize, DrawUsdt},
        {"icon-token-weth", kTokenIconSize, kTokenIconSize, DrawWeth},
        {"icon-token-wbtc", kTokenIconSize, kTokenIconSize, DrawWbtc},
        {"icon-token-matic", kTokenIconSize, kTokenIconSize, DrawMatic},
        {"icon-token-unknown", kTokenIconSize, kTokenIconSize, DrawUnknown},
    };
}

}  // namespace Torvane::ArtGen
