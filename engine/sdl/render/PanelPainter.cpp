#include "engine/sdl/render/PanelPainter.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Torvane::Engine::Sdl {
namespace {

// Share of a line's height that a text field's caret spans, and its width in panel pixels.
constexpr float kCaretHeight = 0.8f;
constexpr float kCaretWidth = 3;

// The pixels a box of `width` × `height` covers once mapped, any part of them.
PixelRect Bounds(const Affine& transform, float x, float y, float width, float height) {
    const UI::Point corners[] = {transform.Apply({x, y}), transform.Apply({x + width, y}),
                                 transform.Apply({x, y + height}), transform.Apply({x + width, y + height})};
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return PixelRect::Covering(left, top, right, bottom);
}

// A straight transform moved and stretched a little so that the box's edges fall on whole
// pixels: boxes stay crisp instead of smearing half a pixel at each side.
Affine SnappedToPixels(const Affine& transform, float width, float height) {
    if (!transform.IsAxisAligned() || transform.a <= 0 || transform.d <= 0 || width <= 0 || height <= 0) {
        return transform;
    }
    const float left = std::round(transform.tx);
    const float top = std::round(transform.ty);
    const float right = std::round(transform.tx + transform.a * width);
    const float bottom = std::round(transform.ty + transform.d * height);
    return {(right - left) / width, 0, 0, (bottom - top) / height, left, top};
}

// An element's box in its parent's space: translated, then turned and scaled about its centre.
Affine LocalTransform(const Rect& box, const UI::ComputedStyle& style) {
    const float cx = box.width / 2;
    const float cy = box.height / 2;
    return Affine::Translation(box.x + style.translate.x.Resolve(box.width) + cx,
                               box.y + style.translate.y.Resolve(box.height) + cy) *
           Affine::Rotation(style.rotate) * Affine::Scaling(style.scale.x, style.scale.y) *
           Affine::Translation(-cx, -cy);
}

}  // namespace

void PanelPainter::Paint(Painter& painter, const UI::Element& root, const Affine& panelToFrame) {
    PaintElement(painter, root, panelToFrame, 1);
}

void PanelPainter::PaintElement(Painter& painter, const UI::Element& element, const Affine& parent,
                                float parentOpacity) {
    const auto& style = element.ResolvedStyle();
    const float opacity = parentOpacity * std::clamp(style.opacity, 0.0f, 1.0f);
    if (!style.IsDisplayed() || opacity <= 0) {
        return;
    }
    const Rect& box = element.LayoutRect();
    const Affine transform = parent * LocalTransform(box, style);
    const PixelRect bounds = Bounds(transform, 0, 0, box.width, box.height);

    if (style.visibility == UI::Visibility::Visible) {
        if (!Intersect(bounds, painter.Clip()).IsEmpty()) {
            PaintBox(painter, element, style, transform, opacity);
        }
        PaintText(painter, element, style, transform, opacity);
    }

    const auto& children = element.HierarchyChildren();
    if (children.empty()) {
        return;
    }
    const bool clips = style.overflow == UI::Overflow::Hidden || dynamic_cast<const UI::ScrollView*>(&element);
    const PixelRect outerClip = painter.Clip();
    if (clips) {
        const PixelRect inner = Intersect(outerClip, bounds);
        if (inner.IsEmpty()) {
            return;
        }
        painter.SetClip(inner);
    }
    // What lies under a later child's opaque box never shows (a page under the screen over it).
    const auto hider = std::find_if(children.rbegin(), children.rend(),
                                    [&](const auto& child) { return HidesClip(painter, *child, transform, opacity); });
    for (auto child = hider == children.rend() ? children.begin() : std::prev(hider.base()); child != children.end();
         ++child) {
        PaintElement(painter, **child, transform, opacity);
    }
    painter.SetClip(outerClip);
}

bool PanelPainter::HidesClip(Painter& painter, const UI::Element& element, const Affine& parent, float parentOpacity) {
    const auto& style = element.ResolvedStyle();
    if (!style.IsDisplayed() || style.opacity < 1 || parentOpacity < 1 || style.rotate != 0 ||
        !parent.IsAxisAligned()) {
        return false;
    }
    // Most boxes are smaller than the clip: turned down before any transform is worked out.
    const Rect& box = element.LayoutRect();
    const PixelRect clip = painter.Clip();
    if (box.width * style.scale.x * parent.a < static_cast<float>(clip.Width()) ||
        box.height * style.scale.y * parent.d < static_cast<float>(clip.Height())) {
        return false;
    }
    const Affine transform = parent * LocalTransform(box, style);
    const auto contains = [&](const PixelRect& bounds) { return Intersect(bounds, clip) == clip; };
    if (!contains(Bounds(transform, 0, 0, box.width, box.height))) {
        return false;
    }
    // Its own box, filled whole as PaintBox fills an opaque one snapped to whole pixels.
    const Affine snapped = SnappedToPixels(transform, box.width, box.height);
    if (style.visibility == UI::Visibility::Visible && style.borderRadius <= 0 && snapped.a > 0 && snapped.d > 0 &&
        contains(Bounds(snapped, 0, 0, box.width, box.height))) {
        if (style.backgroundColor.a >= 1) {
            return true;
        }
        const Texture* texture = BackgroundTexture(style.backgroundImage);
        if (texture != nullptr && texture->IsOpaque()) {
            return true;
        }
    }
    // Or a child's, where nothing cuts the children short.
    if (style.overflow == UI::Overflow::Hidden || dynamic_cast<const UI::ScrollView*>(&element)) {
        return false;
    }
    const auto& children = element.HierarchyChildren();
    return std::any_of(children.rbegin(), children.rend(),
                       [&](const auto& child) { return HidesClip(painter, *child, transform, 1); });
}

void PanelPainter::PaintBox(Painter& painter, const UI::Element& element, const UI::ComputedStyle& style,
                            const Affine& transform, float opacity) {
    const Rect& box = element.LayoutRect();
    if (box.width <= 0 || box.height <= 0) {
        return;
    }
    const Affine snapped = SnappedToPixels(transform, box.width, box.height);
    const Rect rect{0, 0, box.width, box.height};
    const Texture* texture = BackgroundTexture(style.backgroundImage);
    // An opaque picture over a square box snapped to whole pixels covers every pixel of its colour
    // whole, with no edge pixel half covered to let the colour show.
    const bool snappedWhole = snapped.IsAxisAligned() && snapped.a > 0 && snapped.d > 0;
    const bool colourHidden =
        texture != nullptr && texture->IsOpaque() && opacity >= 1 && style.borderRadius <= 0 && snappedWhole;
    if (!colourHidden) {
        painter.FillRect(snapped, rect, style.borderRadius, Pixels::Premultiplied(style.backgroundColor, opacity));
    }
    if (texture != nullptr) {
        painter.DrawTexture(snapped, rect, style.borderRadius, *texture, Pixels::Premultiplied(1, 1, 1, 1, opacity));
    }
    painter.StrokeRect(snapped, rect, style.borderRadius, style.borderWidth,
                       Pixels::Premultiplied(style.borderColor, opacity));
}

void PanelPainter::PaintText(Painter& painter, const UI::Element& element, const UI::ComputedStyle& style,
                             const Affine& transform, float opacity) {
    const std::string* text = element.MeasuredText();
    const auto* field = dynamic_cast<const UI::TextField*>(&element);
    const bool caret = field != nullptr && field->IsFocused();
    if (text == nullptr || (text->empty() && !caret) || style.color.a <= 0) {
        return;
    }
    const Rect& box = element.LayoutRect();
    // The content box, inside border and padding (percentages of the box's width, as layout has them).
    const float left = style.borderWidth[0] + style.padding[0].Resolve(box.width);
    const float top = style.borderWidth[1] + style.padding[1].Resolve(box.width);
    const float right = style.borderWidth[2] + style.padding[2].Resolve(box.width);
    const float bottom = style.borderWidth[3] + style.padding[3].Resolve(box.width);
    const float contentWidth = std::max(0.0f, box.width - left - right);
    const float contentHeight = std::max(0.0f, box.height - top - bottom);

    UI::FontMetrics& font = _text.Font();
    const float fontSize = style.fontSize;
    const float wrapWidth =
        style.whiteSpace == UI::WhiteSpace::NoWrap ? std::numeric_limits<float>::infinity() : contentWidth;
    const UI::TextLayout& layout = font.Layout(*text, fontSize, wrapWidth);
    // The text block sits in the middle of a box taller than it, so fixed-height buttons and
    // badges show it centred; a block taller than its box starts at the top.
    const float blockTop = top + std::max(0.0f, (contentHeight - layout.height) / 2);
    const auto lineLeft = [&](const UI::TextLine& line) {
        switch (style.textAlign) {
            case UI::TextAlign::Left: return left;
            case UI::TextAlign::Center: return left + (contentWidth - line.width) / 2;
            case UI::TextAlign::Right: return left + contentWidth - line.width;
        }
        return left;
    };

    float blockLeft = left;
    for (const auto& line : layout.lines) {
        blockLeft = std::min(blockLeft, lineLeft(line));
    }
    const PixelRect textBounds =
        Bounds(transform, blockLeft, blockTop, std::max(layout.width, contentWidth) + kCaretWidth,
               std::max(layout.height, layout.lineHeight));
    if (Intersect(textBounds, painter.Clip()).IsEmpty()) {
        return;
    }

    const Pixel colour = Pixels::Premultiplied(style.color, opacity);
    // A one-line text wider than a box that hides its overflow ends in an ellipsis inside it.
    if (field == nullptr && style.overflow == UI::Overflow::Hidden && style.whiteSpace == UI::WhiteSpace::NoWrap &&
        layout.lines.size() == 1 && layout.width > contentWidth) {
        const std::string shown = font.Ellipsize(*text, fontSize, contentWidth);
        const UI::TextLine line{0, shown.size(), font.MeasureWidth(shown, fontSize)};
        _text.DrawLine(painter, shown, fontSize, transform, {lineLeft(line), blockTop + layout.ascent}, colour);
        return;
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const UI::TextLine& line = layout.lines[i];
        const float baseline = blockTop + static_cast<float>(i) * layout.lineHeight + layout.ascent;
        _text.DrawLine(painter, std::string_view(*text).substr(line.begin, line.end - line.begin), fontSize, transform,
                       {lineLeft(line), baseline}, colour);
    }
    if (caret) {
        const UI::TextLine& last = layout.lines.back();
        const float lineTop = blockTop + static_cast<float>(layout.lines.size() - 1) * layout.lineHeight;
        const float margin = layout.lineHeight * (1 - kCaretHeight) / 2;
        painter.FillRect(
            transform,
            {lineLeft(last) + last.width + 1, lineTop + margin, kCaretWidth, layout.lineHeight * kCaretHeight}, 0,
            colour);
    }
}

const Texture* PanelPainter::BackgroundTexture(const UI::BackgroundImage& image) {
    if (image.picture) {
        return _textures.Of(image.picture);
    }
    if (image.sprite.empty()) {
        return nullptr;
    }
    const Texture* sprite = _textures.Sprite(image.sprite);
    return sprite != nullptr ? sprite : &_textures.Missing();
}

}  // namespace Torvane::Engine::Sdl
