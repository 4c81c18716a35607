/*
 * Paints a single character sprite seen from behind. DrawCharacter first defines the main body
 * shapes, then joins them into one silhouette for the shadow and outer edge, and finally colours
 * them from the legs up to the head. Since later fills cover earlier ones, the order decides which
 * part appears in front.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kCharacterSize = 256;

// The gunner from behind, as the camera sees it down the lane: arms reach forward to the top
// centre, where the gun is drawn over the hands.
void DrawCharacter(Canvas& canvas) {
    using namespace Palette;
    const Look look = Look::ForSize(kCharacterSize);
    const Shape legs = Shape::RoundedRect({92, 190}, {124, 236}, 12) | Shape::RoundedRect({132, 190}, {164, 236}, 12);
    const Shape boots = Shape::RoundedRect({86, 222}, {126, 248}, 10) | Shape::RoundedRect({130, 222}, {170, 248}, 10);
    const Shape arms = Shape::Capsule({80, 136}, {114, 52}, 15) | Shape::Capsule({176, 136}, {142, 52}, 15);
    const Shape hands = Shape::Circle({116, 44}, 13) | Shape::Circle({140, 44}, 13);
    // Growing by 10 rounds the corners out and stretches the torso to y 118 to 206, the range its
    // gradient uses below.
    const Shape torso = Shape::Polygon({{76, 128}, {180, 128}, {170, 196}, {86, 196}}).Grown(10);
    const Shape pack = Shape::RoundedRect({100, 140}, {156, 196}, 14);
    const Shape head = Shape::Circle({128, 92}, 35);
    const Shape ears = Shape::Ellipse({92, 98}, {7, 10}) | Shape::Ellipse({164, 98}, {7, 10});
    // The pack is left out because it lies within the torso and adds nothing to the silhouette.
    const Shape whole = Shape::UnionOf({legs, boots, arms, hands, torso, head, ears});

    ArcadeStyle::Shadow(canvas, whole, look);
    // One dark edge around the joined silhouette avoids lines where limbs meet the body; the fills
    // that follow cover its inside.
    canvas.Fill(whole.Grown(look.outline), kInk);
    canvas.Fill(legs, Paint::Vertical(190, 236, kBlue, kBlueDark));
    canvas.Fill(boots, Paint::Vertical(222, 248, kGreyDark, kInk));
    canvas.Fill(boots - boots.Translated({0, 4}), kWhite, 0.3f);
    canvas.Fill(arms, Paint::Vertical(40, 150, kRed, kRedDark));
    canvas.Fill(hands, Paint::Vertical(31, 57, kSkin, kSkinShade));
    // The cuffs go over the hands, hiding their lower part so they seem to come out of the
    // sleeves.
    canvas.Fill(Shape::Circle({114, 58}, 14) | Shape::Circle({142, 58}, 14), kRedDark);
    // Body, backpack and head each keep a dark edge of their own where they overlap.
    canvas.Fill(torso.Grown(3.5f), kInk);
    canvas.Fill(torso, Paint::Vertical(118, 206, kRedLight, kRedDark));
    // Leaves a light strip along the torso's upper edge, as thick as the look's bevel.
    canvas.Fill(torso - torso.Translated({0, look.bevel}), kWhite, 0.3f);
    canvas.Fill(Shape::Rect({70, 182}, {186, 194}) & torso, kGold);
    // The straps run down to y = 150 and the pack, starting at 140, is painted over their ends.
    canvas.Fill(Shape::Capsule({108, 132}, {110, 150}, 5) | Shape::Capsule({148, 132}, {146, 150}, 5), kGreyDark);
    canvas.Fill(pack.Grown(3.5f), kInk);
    canvas.Fill(pack, Paint::Vertical(140, 196, kGoldLight, kOrange));
    canvas.Fill(Shape::RoundedRect({100, 140}, {156, 162}, 14) & pack, kOrangeDark, 0.6f);
    canvas.Fill(Shape::Circle({128, 162}, 5), kInk);
    canvas.Fill(Shape::Circle({128, 162}, 3), kGoldLight);
    // The back of the head: ears, hair and a headband whose tails flutter.
    canvas.Fill(ears, Paint::Vertical(88, 108, kSkin, kSkinShade));
    canvas.Fill(head.Grown(3.5f), kInk);
    canvas.Fill(head, Paint::Radial({120, 78}, 46, {{0, Hex(0x8a4b2a)}, {1, Hex(0x4a2414)}}));
    // The band's rectangle is wider than the head, so the intersection gives it the head's curved
    // ends.
    canvas.Fill(head & Shape::Rect({90, 82}, {166, 95}), kBlue);
    // Both tails start at x = 150, inside the head, so they run on from the band in the same blue
    // without a gap.
    const Shape tails =
        Shape::Polygon({{150, 88}, {180, 82}, {174, 93}}) | Shape::Polygon({{150, 91}, {182, 102}, {170, 108}});
    canvas.Fill(tails.Grown(2.5f), kInk);
    canvas.Fill(tails, kBlue);
    ArcadeStyle::Gloss(canvas, head, 0.3f);
}

}  // namespace

std::vector<SpriteSpec> CharacterSprites() { return {{"character", kCharacterSize, kCharacterSize, DrawCharacter}}; }

}  // namespace Torvane::ArtGen
