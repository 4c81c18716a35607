#include "tools/artgen/draw/Glyphs.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Torvane::ArtGen {
namespace {

// A pen stroke in a glyph box one unit high, y down: a line, or an arc when radius is set.
struct Stroke {
    Vector2 from;
    Vector2 to;
    float radius = 0;  // arcs: `from` is the centre, `to` the start and end angles
};

Stroke Line(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }
Stroke Dot(float x, float y) { return {{x, y}, {x, y}}; }
Stroke ArcOf(float cx, float cy, float radius, float fromDegrees, float toDegrees) {
    return {{cx, cy}, {fromDegrees, toDegrees}, radius};
}

struct Glyph {
    float width;
    std::vector<Stroke> strokes;
};

const Glyph& GlyphOf(char c) {
    static const auto glyphs = [] {
        std::vector<std::pair<char, Glyph>> table = {
            {'B',
             {0.6f,
              {Line(0, 0, 0, 1), Line(0, 0, 0.3f, 0), ArcOf(0.3f, 0.25f, 0.25f, 270, 450), Line(0.3f, 0.5f, 0, 0.5f),
               Line(0, 0.5f, 0.32f, 0.5f), ArcOf(0.32f, 0.75f, 0.25f, 270, 450), Line(0.32f, 1, 0, 1)}}},
            {'?',
             {0.6f,
              {ArcOf(0.3f, 0.27f, 0.27f, 180, 405), Line(0.49f, 0.46f, 0.3f, 0.62f), Line(0.3f, 0.62f, 0.3f, 0.7f),
               Dot(0.3f, 0.95f)}}},
            {'+', {0.6f, {Line(0.05f, 0.5f, 0.55f, 0.5f), Line(0.3f, 0.25f, 0.3f, 0.75f)}}},
        };
        return table;
    }();
    for (const auto& [character, glyph] : glyphs) {
        if (character == c) {
            return glyph;
        }
    }
    throw std::invalid_argument(std::string("the glyph font has no character '") + c + "'");
}

constexpr float kSpacing = 0.2f;  // between glyphs, in glyph boxes

// The glyph box is what remains of the height once the round stroke ends are inside it.
float BoxScale(float height, float weight) { return height * (1 - weight); }

}  // namespace

float Glyphs::Width(std::string_view text, float height, float weight) {
    const float scale = BoxScale(height, weight);
    float width = 0;
    for (const char c : text) {
        width += GlyphOf(c).width * scale + weight * height;
    }
    return width + kSpacing * scale * static_cast<float>(text.empty() ? 0 : text.size() - 1);
}

Shape Glyphs::Text(std::string_view text, Vector2 center, float height, float weight) {
    const float halfWidth = weight * height / 2;
    const float scale = BoxScale(height, weight);
    Vector2 origin{center.x - Width(text, height, weight) / 2 + halfWidth, center.y - scale / 2};
    std::vector<Shape> strokes;
    for (const char c : text) {
        const Glyph& glyph = GlyphOf(c);
        for (const Stroke& stroke : glyph.strokes) {
            if (stroke.radius > 0) {
                strokes.push_back(Shape::Arc(origin + stroke.from * scale, stroke.radius * scale, stroke.to.x,
                                             stroke.to.y, halfWidth));
            } else {
                strokes.push_back(Shape::Capsule(origin + stroke.from * scale, origin + stroke.to * scale, halfWidth));
            }
        }
        origin.x += (glyph.width + kSpacing) * scale + 2 * halfWidth;
    }
    return Shape::UnionOf(std::move(strokes));
}

}  // namespace Torvane::ArtGen
