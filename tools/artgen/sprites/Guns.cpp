/*
 * Builds six guns from simple shapes and paints each at two angles. A design function returns the
 * pieces lying flat, muzzle to the right, in painting order, and DrawGun turns them about the
 * canvas centre while it paints. Light and shade are worked out before turning, so they stay with
 * the gun rather than the screen. GunSprites wraps each design in two callbacks, and a design's
 * pieces are built anew each time one of them runs.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <string>

namespace Torvane::ArtGen {
namespace {

constexpr int kGunSize = 256;
// This is the middle of the 256 pixel canvas, so a turned gun stays centred. Blaster's muzzle ends
// at x = 230, 102 right of the pivot, and at -90 degrees it ends 102 above it, at y = 26.
const Vector2 kPivot{128, 128};

// One piece of a gun, drawn side on with the muzzle to the right. Pieces are filled in order;
// outlined ones share one dark edge round the whole gun.
struct Part {
    Shape shape;
    Color light;
    Color dark;
    // Details turn this off: they get no highlight or edge line and don't count towards the
    // silhouette.
    bool outlined = true;
};

Shape Box(float left, float top, float right, float bottom, float radius = 4) {
    return Shape::RoundedRect({left, top}, {right, bottom}, radius);
}

Shape Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) { return Shape::Polygon({a, b, c, d}); }

// Using one colour for both ends of the gradient makes the piece flat.
Part Detail(Shape shape, Color color) { return {std::move(shape), color, color, false}; }

// A grip slanting back under the body, the same on every gun.
Shape Grip(float front, float top) {
    // Front is the x of the grip's upper front corner. Grip(98, 128) spans x from 64 to 98 at the
    // top and from 52 to 86 at the bottom, 64 pixels lower.
    return Quad({front - 34, top}, {front, top}, {front - 12, top + 64}, {front - 46, top + 64});
}

Shape TriggerGuard(float front, float top) {
    // Taking the same front and top as Grip makes the ring begin at the grip's front edge. The
    // rectangle trims whatever would rise above top.
    return Shape::Arc({front + 14, top + 4}, 14, 0, 180, 3.5f) & Shape::Rect({front - 2, top}, {front + 32, top + 24});
}

std::vector<Part> Blaster() {
    using namespace Palette;
    // Grip, guard and barrel come before the body, which overlaps them and hides where they join.
    // The flat details come last or the body would cover them.
    return {
        {Grip(98, 128), kGreyDark, kInk},
        {TriggerGuard(98, 128), kSteel, kSteelDark},
        {Box(186, 108, 222, 126, 3), kSteelLight, kSteelDark},
        {Box(214, 104, 230, 130, 3), kGreyDark, kInk},
        {Box(54, 94, 192, 140, 14), kGoldLight, kOrange},
        {Box(70, 84, 150, 98, 5), kOrangeLight, kOrangeDark},
        Detail(Box(118, 106, 170, 122, 8), kCyan),
        Detail(Box(122, 108, 148, 113, 3), kCyanLight),
        Detail(Shape::Circle({76, 117}, 7), kOrangeDark),
    };
}

std::vector<Part> PierceRifle() {
    using namespace Palette;
    return {
        {Quad({18, 104}, {70, 108}, {70, 140}, {24, 156}), kGreyDark, kInk},
        {Grip(112, 136), kGreyDark, kInk},
        {TriggerGuard(112, 136), kSteel, kSteelDark},
        {Box(160, 110, 236, 126, 3), kSteelLight, kSteelDark},
        {Box(62, 100, 180, 142, 10), kTealLight, kTealDark},
        {Box(92, 80, 150, 94, 4), kGreyDark, kInk},
        {Shape::Circle({100, 87}, 9) | Shape::Circle({142, 87}, 9), kSteelLight, kSteelDark},
        {Box(124, 138, 146, 172, 3), kTeal, kTealDark},
        Detail(Box(92, 114, 200, 124, 5), kCyanLight),
        Detail(Shape::Star({220, 118}, 12, 3, 4, 0), kWhite),
    };
}

std::vector<Part> Shotgun() {
    using namespace Palette;
    // The barrels lie two pixels apart, from 112 to 114, and the shared dark edge shows through as
    // the line between them.
    return {
        {Quad({14, 112}, {78, 108}, {82, 138}, {22, 162}), kWoodLight, kWoodDark},
        {Grip(104, 132), kWood, kWoodDark},
        {TriggerGuard(104, 132), kSteel, kSteelDark},
        {Box(120, 98, 238, 112, 4), kSteelLight, kSteelDark},
        {Box(120, 114, 238, 128, 4), kSteelLight, kSteelDark},
        {Box(150, 126, 210, 142, 7), kWoodLight, kWoodDark},
        {Box(70, 96, 136, 138, 8), kRedLight, kRedDark},
        Detail(Box(158, 131, 202, 134, 1.5f), kWoodDark),
        Detail(Shape::Circle({92, 117}, 6), kGoldLight),
    };
}

std::vector<Part> Minigun() {
    using namespace Palette;
    // The drum is cut out of the grip because the grip is painted later and would otherwise cover
    // it.
    return {
        {Box(60, 82, 134, 94, 5), kSteel, kSteelDark},
        {Box(140, 96, 236, 108, 5), kSteelLight, kSteelDark},
        {Box(140, 110, 236, 122, 5), kSteelLight, kSteelDark},
        {Box(140, 124, 236, 136, 5), kSteelLight, kSteelDark},
        {Box(150, 92, 162, 140, 3), kGreenLight, kGreenDark},
        {Box(206, 92, 218, 140, 3), kGreenLight, kGreenDark},
        {Box(40, 90, 150, 146, 16), kGreenLight, kGreenDark},
        {Shape::Circle({84, 156}, 26), kSteel, kSteelDark},
        {Grip(76, 140) - Shape::Circle({84, 156}, 26), kGreyDark, kInk},
        Detail(Shape::Circle({84, 156}, 12), kSteelDark),
        Detail(Box(56, 104, 120, 112, 4), kGoldLight),
    };
}

std::vector<Part> LaserRifle() {
    using namespace Palette;
    // The small box from 90 to 100 bridges the gap between the sight, which ends at 92, and the
    // body, which starts at 98.
    return {
        {Quad({16, 108}, {68, 106}, {70, 134}, {26, 150}), kWhite, kGreyLight},
        {Grip(110, 134), kGreyDark, kInk},
        {TriggerGuard(110, 134), kSteel, kSteelDark},
        {Quad({160, 104}, {222, 110}, {222, 126}, {160, 132}), kPinkLight, kPinkDark},
        {Box(64, 98, 172, 138, 16), kWhite, kGreyLight},
        {Box(84, 76, 150, 92, 8), kGreyDark, kInk},
        {Box(112, 90, 122, 100, 2), kGreyDark, kInk},
        {Shape::Circle({228, 118}, 10), kPinkLight, kPink},
        Detail(Box(80, 112, 164, 122, 5), kPink),
        Detail(Shape::Circle({146, 84}, 5), kPinkLight),
        Detail(Shape::Circle({229, 116}, 4), kWhite),
    };
}

std::vector<Part> PlasmaCannon() {
    using namespace Palette;
    return {
        {Grip(96, 146), kGreyDark, kInk},
        {Box(168, 100, 226, 148, 10), kPurple, kPurpleDark},
        {Box(220, 94, 238, 154, 6), kGreyDark, kInk},
        {Box(26, 92, 178, 156, 24), kPurpleLight, kPurpleDark},
        {Shape::Circle({124, 124}, 26), kGreyDark, kInk},
        Detail(Shape::Circle({124, 124}, 19), kPinkLight),
        Detail(Shape::Circle({118, 117}, 7), kWhite),
        Detail(Box(182, 106, 190, 142, 3), kPinkLight),
        Detail(Box(198, 106, 206, 142, 3), kPinkLight),
        Detail(Box(40, 106, 90, 114, 4), kPurpleLight),
    };
}

void DrawGun(Canvas& canvas, const std::vector<Part>& parts, float degrees) {
    const Look look = Look::ForSize(kGunSize);
    std::vector<Shape> outlined;
    for (const Part& part : parts) {
        if (part.outlined) {
            outlined.push_back(part.shape.Rotated(degrees, kPivot));
        }
    }
    // Uniting the turned pieces first gives one shadow and one outer edge; growing each piece
    // separately would put thick dark lines between them.
    const Shape whole = Shape::UnionOf(outlined);
    ArcadeStyle::Shadow(canvas, whole, look);
    canvas.Fill(whole.Grown(look.outline), Palette::kInk);
    for (const Part& part : parts) {
        const Bounds& b = part.shape.GetBounds();
        const Shape shape = part.shape.Rotated(degrees, kPivot);
        // The gradient spans the piece's height before turning and is then turned with it, so the
        // light colour stays on the gun's upper side even when the gun points up.
        canvas.Fill(shape, Paint::Vertical(b.top, b.bottom, part.light, part.dark).Rotated(degrees, kPivot));
        if (part.outlined) {
            // What a copy moved down by the bevel leaves uncovered is the upper rim. It is cut
            // before turning, for the same reason as the gradient.
            const Shape lit = part.shape - part.shape.Translated({0, look.bevel});
            canvas.Fill(lit.Rotated(degrees, kPivot), Palette::kWhite, 0.4f);
            canvas.Fill(part.shape.Outline(2.5f).Rotated(degrees, kPivot), Palette::kInk, 0.5f);
        }
    }
}

using GunDesign = std::vector<Part> (*)();
// Position sets the number in the sprite name: Blaster is gun-1 and PlasmaCannon gun-6. Reordering
// gives existing names other guns, and a new entry also needs the loop bound in GunSprites raised.
constexpr GunDesign kGuns[] = {Blaster, PierceRifle, Shotgun, Minigun, LaserRifle, PlasmaCannon};

}  // namespace

std::vector<SpriteSpec> GunSprites() {
    std::vector<SpriteSpec> sprites;
    for (int id = 1; id <= 6; ++id) {
        const GunDesign design = kGuns[id - 1];
        // In the game the gun points up the lane; as an icon it points right, raised a little.
        sprites.push_back({"gun-" + std::to_string(id), kGunSize, kGunSize,
                           [design](Canvas& canvas) { DrawGun(canvas, design(), -90); }});
        sprites.push_back({"icon-gun-" + std::to_string(id), kGunSize, kGunSize,
                           [design](Canvas& canvas) { DrawGun(canvas, design(), -12); }});
    }
    return sprites;
}

}  // namespace Torvane::ArtGen
