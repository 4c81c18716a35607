#pragma once

#include "tools/artgen/draw/Canvas.h"

namespace Torvane::ArtGen {

// How deep the house look goes on a sprite of a given size.
struct Look {
    float outline;         // width of the dark edge round every body
    float shadowDrop;      // how far the drop shadow falls below
    float shadowSoftness;  // how far its edge fades
    float bevel;           // depth of the lit top rim and the shaded bottom rim

    // The look scaled for a sprite whose smaller side is `size` pixels.
    static Look ForSize(float size);
};

// The house look: bright bodies with a thick dark outline, a lit top rim, a shaded bottom rim,
// a gloss over the top and a soft drop shadow. Every sprite is built from these.
class ArcadeStyle {
public:
    // Shadow, outlined body and gloss: a finished sticker.
    static void Sticker(Canvas& canvas, const Shape& shape, const Paint& paint, const Look& look);
    // A sticker lit from above: `top` at the shape's top edge shading to `bottom` at its foot.
    static void Sticker(Canvas& canvas, const Shape& shape, Color top, Color bottom, const Look& look);
    // The outlined body with its rims, without shadow or gloss (parts laid over a sticker).
    static void Body(Canvas& canvas, const Shape& shape, const Paint& paint, const Look& look);
    // The body lit from above, as the sticker of the same colours.
    static void Body(Canvas& canvas, const Shape& shape, Color top, Color bottom, const Look& look);
    static void Shadow(Canvas& canvas, const Shape& shape, const Look& look);
    // A white sheen over the upper part of the shape.
    static void Gloss(Canvas& canvas, const Shape& shape, float strength = 0.5f);
};

}  // namespace Torvane::ArtGen
