/*
 * Draws a gift box closed and open, a share icon and a wide invitation banner, and returns them as
 * sprite specs. The two gift pictures share the box and its colours through helpers, while the
 * banner builds a larger gift of its own from offsets to one point. Everything is painted back to
 * front: glows and links first, then bodies, then gloss and small sparkles. Changing the order of
 * calls changes what hides what.
 */
#include "tools/artgen/Random.h"
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kGiftSize = 192;
const Look kGiftLook = Look::ForSize(kGiftSize);
constexpr int kShareIconSize = 128;
const Look kShareIconLook = Look::ForSize(kShareIconSize);
constexpr int kBannerWidth = 984;
constexpr int kBannerHeight = 300;
// Sized for the figures in the banner and not for its width: the friends' discs are 112 to 128
// across.
const Look kBannerLook = Look::ForSize(120);

void GiftBody(Canvas& canvas, const Shape& shape, Color light, Color dark) {
    ArcadeStyle::Body(canvas, shape, light, dark, kGiftLook);
}

// The gift's box with its ribbon, the same open or closed.
void GiftBox(Canvas& canvas) {
    const Shape box = Shape::RoundedRect({34, 92}, {158, 176}, 12);
    ArcadeStyle::Shadow(canvas, box, kGiftLook);
    GiftBody(canvas, box, Palette::kPinkLight, Palette::kPinkDark);
    // The ribbon is centred on x 96, the middle of the box, and runs its full height.
    GiftBody(canvas, Shape::Rect({84, 92}, {108, 176}), Palette::kGoldLight, Palette::kGoldDark);
}

// A bow of two loops over the lid.
void Bow(Canvas& canvas, Vector2 knot) {
    // Both loops turn about the knot by opposite angles, which keeps them mirror images wherever
    // the knot is placed.
    const Shape left = Shape::Ellipse({knot.x - 24, knot.y - 10}, {26, 16}).Rotated(25, knot);
    const Shape right = Shape::Ellipse({knot.x + 24, knot.y - 10}, {26, 16}).Rotated(-25, knot);
    GiftBody(canvas, left, Palette::kGoldLight, Palette::kGoldDark);
    GiftBody(canvas, right, Palette::kGoldLight, Palette::kGoldDark);
    // Drawn last, so the knot hides the inner ends of the loops.
    GiftBody(canvas, Shape::Circle(knot, 12), Palette::kGoldLight, Palette::kGold);
}

// The small box of the star track: a pink gift tied with gold.
void DrawGiftClosed(Canvas& canvas) {
    GiftBox(canvas);
    // The lid reaches down to y 98 over a box that starts at y 92, so no gap shows between them.
    const Shape lid = Shape::RoundedRect({26, 64}, {166, 98}, 10);
    GiftBody(canvas, lid, Palette::kPinkLight, Palette::kPink);
    GiftBody(canvas, Shape::Rect({82, 64}, {110, 98}), Palette::kGoldLight, Palette::kGold);
    ArcadeStyle::Gloss(canvas, lid, 0.35f);
    // The bow follows the gloss, so the lid's highlight does not run across it.
    Bow(canvas, {96, 60});
}

// Open: the lid tipped off to the side, light and a gem rising out of the box.
void DrawGiftOpen(Canvas& canvas) {
    canvas.FillSoft(Shape::Circle({96, 84}, 52), 44, WithAlpha(Palette::kGoldLight, 0.9f));
    // The rectangle keeps only the part of the rays above their centre, so the light rises from
    // the box and does not spread below it.
    const Shape rays = Shape::Rays({96, 96}, 12, -90, 5, 110) & Shape::Rect({0, 0}, {192, 96});
    canvas.Fill(rays, Paint::Radial({96, 96}, 110,
                                    {{0, WithAlpha(Palette::kCream, 0.85f)}, {1, WithAlpha(Palette::kGoldLight, 0)}}));
    // The gem's tip is at y 100 and the box's top edge at y 92. The box is painted afterwards and
    // hides the lowest 8 units, so the gem seems to come out of it.
    const Shape gem = Shape::Polygon({{74, 70}, {96, 52}, {118, 70}, {96, 100}});
    ArcadeStyle::Body(canvas, gem, Paint::Vertical(52, 100, Palette::kCyanLight, Palette::kCyanDark),
                      Look::ForSize(96));
    GiftBox(canvas);
    // The turning point is the lid's own centre, (146, 55), so the lid tilts without shifting.
    const Shape lid = Shape::RoundedRect({110, 40}, {182, 70}, 10).Rotated(32, {146, 55});
    GiftBody(canvas, lid, Palette::kPinkLight, Palette::kPink);
    Emblems::Twinkle(canvas, {44, 52}, 14);
    Emblems::Twinkle(canvas, {136, 30}, 10);
}

// Three linked dots: hand the invitation on.
void DrawShare(Canvas& canvas) {
    const Vector2 from{40, 64};
    const Vector2 up{92, 32};
    const Vector2 down{92, 96};
    // The links go down first, so that the dots cover their ends.
    const Shape links = Shape::Capsule(from, up, 7) | Shape::Capsule(from, down, 7);
    ArcadeStyle::Sticker(canvas, links, Paint::Vertical(32, 96, Palette::kWhite, Palette::kGreyLight), kShareIconLook);
    for (const Vector2 at : {from, up, down}) {
        ArcadeStyle::Sticker(canvas, Shape::Circle(at, 20),
                             Paint::Vertical(at.y - 20, at.y + 20, Palette::kGreenLight, Palette::kGreenDark),
                             kShareIconLook);
    }
}

// One friend: a round head over shoulders in a coloured disc.
void Friend(Canvas& canvas, Vector2 center, float radius, Color light, Color dark) {
    ArcadeStyle::Sticker(canvas, Shape::Circle(center, radius),
                         Paint::Vertical(center.y - radius, center.y + radius, light, dark), kBannerLook);
    // Head and shoulders scale with the radius. For 58, the head's centre is about 13 above the
    // disc's centre with a radius of about 21, and the shoulders' centre is about 36 below it.
    const Shape head = Shape::Circle({center.x, center.y - radius * 0.22f}, radius * 0.36f);
    // Without the second circle the shoulders would leave the disc: for a radius of 58 they reach
    // about 60 below the centre, and are cut at 54.
    const Shape shoulders = Shape::Ellipse({center.x, center.y + radius * 0.62f}, {radius * 0.62f, radius * 0.42f}) &
                            Shape::Circle(center, radius - 4);
    ArcadeStyle::Body(canvas, head | shoulders,
                      Paint::Vertical(center.y - radius, center.y + radius, Palette::kSkin, Palette::kSkinShade),
                      Look::ForSize(radius));
}

// Over the invitation rule: the player's friends linked to a gift, diamonds and coins around.
void DrawInviteBanner(Canvas& canvas) {
    const Shape card = Shape::RoundedRect({0, 0}, {kBannerWidth, kBannerHeight}, 40);
    canvas.Fill(card, Paint::Linear({0, 0}, {kBannerWidth, kBannerHeight},
                                    {{0, Palette::kPurpleDark}, {0.55f, Palette::kPurple}, {1, Palette::kPinkDark}}));
    // The rays start close to the gift's centre, and the card clips them at its rounded corners.
    canvas.Fill(card & (Shape::Rays({760, 150}, 18, 0, 4, 900)), Palette::kPinkLight, 0.08f);
    Random random("invite-banner");
    for (int i = 0; i < 24; ++i) {
        // These margins keep each centre on the card even at its corners, which are rounded by 40.
        const Vector2 at{random.Uniform(30, kBannerWidth - 30), random.Uniform(24, kBannerHeight - 24)};
        Emblems::Twinkle(canvas, at, random.Uniform(4, 10), random.Uniform(0.25f, 0.6f));
    }
    const Vector2 gift{760, 156};
    // These points must match the centres passed to Friend below. The links come first, so that
    // discs and box cover their ends.
    for (const Vector2 friendAt : {Vector2{150, 96}, Vector2{300, 200}, Vector2{470, 110}}) {
        canvas.Fill(Shape::Capsule(friendAt, gift, 5), Palette::kGoldLight, 0.55f);
    }
    canvas.FillSoft(Shape::Circle(gift, 120), 90, WithAlpha(Palette::kGoldLight, 0.45f));
    Friend(canvas, {150, 96}, 58, Palette::kCyanLight, Palette::kCyanDark);
    Friend(canvas, {300, 200}, 64, Palette::kGreenLight, Palette::kGreenDark);
    Friend(canvas, {470, 110}, 56, Palette::kOrangeLight, Palette::kOrangeDark);
    const Shape box = Shape::RoundedRect({gift.x - 96, gift.y - 20}, {gift.x + 96, gift.y + 110}, 16);
    ArcadeStyle::Shadow(canvas, box, kBannerLook);
    ArcadeStyle::Body(canvas, box, Paint::Vertical(gift.y - 20, gift.y + 110, Palette::kPinkLight, Palette::kPinkDark),
                      kBannerLook);
    // The lid spans y 92 to 142 and overlaps the box, which starts at y 136. It stands out by 16
    // on either side.
    const Shape lid = Shape::RoundedRect({gift.x - 112, gift.y - 64}, {gift.x + 112, gift.y - 14}, 14);
    ArcadeStyle::Body(canvas, lid, Paint::Vertical(gift.y - 64, gift.y - 14, Palette::kPinkLight, Palette::kPink),
                      kBannerLook);
    // One strip crosses both lid and box, so it has to follow them. The gloss comes after it and
    // lies across the ribbon too.
    const Shape ribbon = Shape::Rect({gift.x - 20, gift.y - 64}, {gift.x + 20, gift.y + 110});
    ArcadeStyle::Body(canvas, ribbon,
                      Paint::Vertical(gift.y - 64, gift.y + 110, Palette::kGoldLight, Palette::kGoldDark), kBannerLook);
    ArcadeStyle::Gloss(canvas, lid, 0.35f);
    // The sign mirrors both the offset and the angle, giving loops centred on x 720 and 800 before
    // they are turned about the knot.
    for (const float side : {-1.0f, 1.0f}) {
        const Shape loop =
            Shape::Ellipse({gift.x + side * 40, gift.y - 86}, {44, 26}).Rotated(side * -25, {gift.x, gift.y - 70});
        ArcadeStyle::Body(canvas, loop,
                          Paint::Vertical(gift.y - 112, gift.y - 60, Palette::kGoldLight, Palette::kGoldDark),
                          kBannerLook);
    }
    // Each loop reaches 4 past the middle before it is turned, and the knot covers that crossing.
    ArcadeStyle::Body(canvas, Shape::Circle({gift.x, gift.y - 70}, 20),
                      Paint::Vertical(gift.y - 90, gift.y - 50, Palette::kGoldLight, Palette::kGold), kBannerLook);
    Emblems::Coin(canvas, {600, 250}, 30, 5);
    Emblems::Coin(canvas, {915, 70}, 26, 4);
    const Shape gem = Shape::Polygon({{880, 218}, {910, 194}, {940, 218}, {910, 262}});
    ArcadeStyle::Body(canvas, gem, Paint::Vertical(194, 262, Palette::kCyanLight, Palette::kCyanDark),
                      Look::ForSize(80));
    Emblems::Twinkle(canvas, {640, 60}, 16);
    Emblems::Twinkle(canvas, {950, 150}, 12);
}

}  // namespace

std::vector<SpriteSpec> TeamSprites() {
    return {
        {"gift-closed", kGiftSize, kGiftSize, DrawGiftClosed},
        {"gift-open", kGiftSize, kGiftSize, DrawGiftOpen},
        {"icon-share", kShareIconSize, kShareIconSize, DrawShare},
        {"invite-banner", kBannerWidth, kBannerHeight, DrawInviteBanner},
    };
}

}  // namespace Torvane::ArtGen
