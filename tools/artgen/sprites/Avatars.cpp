/*
 * Draws eight avatars with one routine, each from a Person that supplies its colours and headgear.
 * DrawAvatar paints from back to front: badge, shoulders, head, hair, face, then gloss, so a later
 * fill hides what lies beneath and the order of steps matters. Outlines come from filling a
 * slightly grown shape in ink before the shape itself. AvatarSprites pairs each Person with a key
 * and a drawing function that is run later.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <string>

namespace Torvane::ArtGen {
namespace {

constexpr int kAvatarSize = 256;
// Centre of the head. Ears, eyes and mouth follow it, but the hair shapes and shoulders use fixed
// coordinates and must be moved by hand if it changes.
const Vector2 kFace{128, 138};

enum class Hair { Spiky, Bob, Cap, Helmet, Bun, Mohawk, Band, Beanie };

// The table in AvatarSprites fills these fields by position, so their order matters. The accent
// colours the shoulders and, for three of the styles, the band.
struct Person {
    Color badgeLight;
    Color badgeDark;
    Color skin;
    Color hair;
    Hair style;
    Color accent;
};

// A round badge with a cheerful face; eight looks from one set of parts.
void DrawAvatar(Canvas& canvas, const Person& person) {
    const Look look = Look::ForSize(kAvatarSize);
    const Shape badge = Shape::Circle({128, 124}, 114);
    ArcadeStyle::Shadow(canvas, badge, look);
    ArcadeStyle::Body(canvas, badge, Paint::Vertical(10, 238, person.badgeLight, person.badgeDark), look);
    // The badge shrunk to radius 110. Shoulders and hair are cut to it so they don't spill over
    // the badge's rim.
    const Shape inside = badge.Grown(-4);
    const Shape shoulders = Shape::Ellipse({128, 262}, {90, 70}) & inside;
    canvas.Fill(shoulders.Grown(4) & inside, Palette::kInk);
    canvas.Fill(shoulders, Paint::Vertical(196, 240, person.accent, Darker(person.accent, 0.35f)));

    const Shape head = Shape::Circle(kFace, 62);
    const Shape ears = Shape::Circle({kFace.x - 62, kFace.y + 6}, 13) | Shape::Circle({kFace.x + 62, kFace.y + 6}, 13);
    // Head and ears are outlined as one shape, so no ink line runs between them. The head is
    // filled after the ears and covers their inner halves.
    canvas.Fill((head | ears).Grown(4.5f), Palette::kInk);
    canvas.Fill(ears, Darker(person.skin, 0.12f));
    canvas.Fill(head, Paint::Vertical(kFace.y - 62, kFace.y + 62, person.skin, Darker(person.skin, 0.1f)));

    // Hair or headwear, over the top of the head.
    const Shape crown = head & Shape::Rect({0, 0}, {256, kFace.y - 16});
    // The crown is the head above y 122 (138 - 16); most styles add to it, and Band uses it as it
    // is.
    Shape hair = crown;
    switch (person.style) {
        case Hair::Spiky:
            // The spikes' lower points lie above the crown's cut at y 122, so they merge with it
            // and leave no gap.
            hair = crown | Shape::Polygon({{72, 112},
                                           {84, 60},
                                           {104, 96},
                                           {120, 50},
                                           {136, 94},
                                           {156, 52},
                                           {168, 96},
                                           {186, 70},
                                           {186, 116}});
            break;
        case Hair::Bob:
            // Two locks hang to y 176, well below the crown, mirrored about x 128.
            hair = crown | Shape::RoundedRect({62, 90}, {88, 176}, 12) | Shape::RoundedRect({168, 90}, {194, 176}, 12);
            break;
        // The peak sticks out to one side: it ends at x 214, while the head ends at 190.
        case Hair::Cap: hair = crown | Shape::RoundedRect({110, 108}, {214, 124}, 8); break;
        // Cut 8 pixels lower than the crown, then grown by 6 so the shell stands out from the
        // head.
        case Hair::Helmet: hair = (head & Shape::Rect({0, 0}, {256, kFace.y - 8})).Grown(6); break;
        case Hair::Bun: hair = crown | Shape::Circle({128, 66}, 24); break;
        case Hair::Mohawk:
            // Keeps only a strip of the crown, 20 pixels either side of the middle, leaving skin
            // at the sides.
            hair = (crown & Shape::Rect({108, 0}, {148, 256})) |
                   Shape::Polygon({{108, 100}, {116, 50}, {128, 40}, {140, 50}, {148, 100}});
            break;
        case Hair::Band: hair = crown; break;
        case Hair::Beanie: hair = (crown.Grown(6) | Shape::Circle({128, 64}, 14)); break;
    }
    canvas.Fill(hair.Grown(4.5f) & inside, Palette::kInk);
    canvas.Fill(hair & inside, Paint::Vertical(40, 140, Lighter(person.hair, 0.2f), person.hair));
    if (person.style == Hair::Band || person.style == Hair::Helmet || person.style == Hair::Beanie) {
        // A strip from y 104 to 120, cut from a head 6 pixels larger so that it wraps round the
        // outside.
        const Shape band = head.Grown(6) & Shape::Rect({0, kFace.y - 34}, {256, kFace.y - 18});
        canvas.Fill(band.Grown(3), Palette::kInk);
        canvas.Fill(band, person.accent);
    }
    // Taking away a copy moved 6 pixels down leaves a thin strip along the upper edges, which
    // reads as a shine.
    canvas.Fill((hair - hair.Translated({0, 6})) & inside, Palette::kWhite, 0.3f);

    // The face: big eyes with a light in them, rosy cheeks and a grin.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 eye{kFace.x + side * 24, kFace.y + 8};
        canvas.Fill(Shape::Ellipse(eye, {9, 12}), Palette::kInk);
        // The offset isn't mirrored: both eyes catch the light at their upper left.
        canvas.Fill(Shape::Circle(eye - Vector2{3, 4}, 3.5f), Palette::kWhite);
        canvas.Fill(Shape::Ellipse({kFace.x + side * 40, kFace.y + 28}, {11, 7}), Palette::kPink, 0.45f);
    }
    const Shape mouth = Shape::Arc({kFace.x, kFace.y + 26}, 18, 20, 160, 4);
    canvas.Fill(mouth, Palette::kInk);
    ArcadeStyle::Gloss(canvas, badge, 0.2f);
}

}  // namespace

std::vector<SpriteSpec> AvatarSprites() {
    using namespace Palette;
    const Person people[] = {
        {kCyanLight, kBlueDark, kSkin, Hex(0x5a3320), Hair::Spiky, kRed},
        {kPinkLight, kPinkDark, Hex(0xf6d2b8), Hex(0xf2b632), Hair::Bob, kPurple},
        {kGreenLight, kGreenDark, Hex(0xc98a5a), Hex(0x2a2a3a), Hair::Cap, kOrange},
        {kGoldLight, kOrangeDark, kSkin, kRed, Hair::Helmet, kGreyDark},
        {kPurpleLight, kPurpleDark, Hex(0x8d5a3b), Hex(0x1f1410), Hair::Bun, kTeal},
        {kRedLight, kRedDark, Hex(0xf6d2b8), kGreen, Hair::Mohawk, kBlue},
        {kTealLight, kTealDark, Hex(0xe8b48a), Hex(0x7a3f1c), Hair::Band, kGold},
        {kOrangeLight, kRedDark, Hex(0xb07448), kBlue, Hair::Beanie, kPink},
    };
    std::vector<SpriteSpec> sprites;
    // Ids start at 1 and the table at 0. A new person needs the upper bound raised as well.
    for (int id = 1; id <= 8; ++id) {
        const Person person = people[id - 1];
        // The lambda copies the person because drawing happens after this function's table is
        // gone.
        sprites.push_back({"avatar-" + std::to_string(id), kAvatarSize, kAvatarSize,
                           [person](Canvas& canvas) { DrawAvatar(canvas, person); }});
    }
    return sprites;
}

}  // namespace Torvane::ArtGen
