/*
 * Builds the layered look of a sprite from plain canvas fills. Sticker paints shadow, body and
 * gloss in that order, and the overloads taking two colours turn them into a vertical gradient
 * over the shape's bounds first.
 */
#include "tools/artgen/draw/ArcadeStyle.h"

#include "tools/artgen/draw/Palette.h"

#include <algorithm>

namespace Torvane::ArtGen {
namespace {

// Light from above: `top` at the shape's top edge shading to `bottom` at its foot.
Paint TopToBottom(const Shape& shape, Color top, Color bottom) {
    return Paint::Vertical(shape.GetBounds().top, shape.GetBounds().bottom, top, bottom);
}

}  // namespace

Look Look::ForSize(float size) {
    // The outline and the bevel have a minimum so that they stay visible on small sprites: size 40
    // would give 1.4 and 1.2, and gets 2 and 1.5.
    return {std::max(2.0f, size * 0.035f), size * 0.03f, size * 0.025f, std::max(1.5f, size * 0.03f)};
}

void ArcadeStyle::Sticker(Canvas& canvas, const Shape& shape, const Paint& paint, const Look& look) {
    // Each layer covers the one before, so the shadow has to come first and the gloss last.
    Shadow(canvas, shape, look);
    Body(canvas, shape, paint, look);
    Gloss(canvas, shape);
}

void ArcadeStyle::Sticker(Canvas& canvas, const Shape& shape, Color top, Color bottom, const Look& look) {
    Sticker(canvas, shape, TopToBottom(shape, top, bottom), look);
}

void ArcadeStyle::Body(Canvas& canvas, const Shape& shape, Color top, Color bottom, const Look& look) {
    Body(canvas, shape, TopToBottom(shape, top, bottom), look);
}

void ArcadeStyle::Body(Canvas& canvas, const Shape& shape, const Paint& paint, const Look& look) {
    // The grown shape is filled whole; the paint then covers its middle and leaves a dark edge as
    // wide as the outline.
    canvas.Fill(shape.Grown(look.outline), Palette::kInk);
    canvas.Fill(shape, paint);
    // Taking away the shape moved down by the bevel leaves a strip along its upper edges; the next
    // line does the same for the lower ones.
    canvas.Fill(shape - shape.Translated({0, look.bevel}), Palette::kWhite, 0.35f);
    canvas.Fill(shape - shape.Translated({0, -look.bevel}), Palette::kInk, 0.22f);
}

void ArcadeStyle::Shadow(Canvas& canvas, const Shape& shape, const Look& look) {
    canvas.FillSoft(shape.Grown(look.outline).Translated({0, look.shadowDrop}), look.shadowSoftness, Palette::kInk,
                    0.35f);
}

void ArcadeStyle::Gloss(Canvas& canvas, const Shape& shape, float strength) {
    const Bounds& b = shape.GetBounds();
    const float width = b.right - b.left;
    const float height = b.bottom - b.top;
    // The ellipse spans from 2 % to 50 % of the height, and the gradient below fades out at that
    // same half.
    const Shape sheen =
        Shape::Ellipse({(b.left + b.right) / 2, b.top + height * 0.26f}, {width * 0.4f, height * 0.24f});
    canvas.Fill(shape.Grown(-width * 0.04f) & sheen,
                Paint::Vertical(b.top, b.top + height * 0.5f, WithAlpha(Palette::kWhite, strength),
                                WithAlpha(Palette::kWhite, 0.0f)));
}

}  // namespace Torvane::ArtGen
