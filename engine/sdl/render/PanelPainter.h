#pragma once

#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/Painter.h"
#include "engine/sdl/render/TextPainter.h"
#include "engine/sdl/render/TextureCache.h"
#include "engine/ui/ComputedStyle.h"
#include "engine/ui/Element.h"

namespace Torvane::Engine::Sdl {

// Draws a UI panel: every displayed element in tree order, so later documents cover earlier
// ones, each with its background colour and picture, border and text, faded by its opacity and
// its ancestors', turned and scaled about its centre by its style (transitions included). Scroll
// views and elements with hidden overflow clip what lies inside them.
class PanelPainter {
public:
    PanelPainter(TextureCache& textures, GlyphCache& glyphs) : _textures(textures), _text(glyphs) {}

    // `panelToFrame` maps panel pixels onto the frame.
    void Paint(Painter& painter, const UI::Element& root, const Affine& panelToFrame);

private:
    void PaintElement(Painter& painter, const UI::Element& element, const Affine& parent, float parentOpacity);
    void PaintBox(Painter& painter, const UI::Element& element, const UI::ComputedStyle& style, const Affine& transform,
                  float opacity);
    void PaintText(Painter& painter, const UI::Element& element, const UI::ComputedStyle& style,
                   const Affine& transform, float opacity);
    const Texture* BackgroundTexture(const UI::BackgroundImage& image);
    // Whether the element, drawn, covers every pixel of the clip with opaque ones.
    bool HidesClip(Painter& painter, const UI::Element& element, const Affine& parent, float parentOpacity);

    TextureCache& _textures;
    TextPainter _text;
};

}  // namespace Torvane::Engine::Sdl
