#pragma once

#include "tools/artgen/draw/Colors.h"
#include "tools/artgen/draw/Geometry.h"

#include <functional>
#include <vector>

namespace Torvane::ArtGen {

struct ColorStop {
    float offset;  // 0 to 1 along the gradient
    Color color;
};

// What fills a shape: one colour, a gradient, or any function of the position.
class Paint {
public:
    using Function = std::function<Color(Vector2)>;

    Paint(Color color);  // NOLINT(google-explicit-constructor): a colour is the common paint
    explicit Paint(Function function) : _function(std::move(function)) {}

    // Colours change along the line from `from` to `to` and stay at the end colours beyond it.
    static Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops);
    static Paint Vertical(float top, float bottom, Color topColor, Color bottomColor);
    static Paint Radial(Vector2 center, float radius, std::vector<ColorStop> stops);

    Color At(Vector2 point) const { return _function ? _function(point) : _color; }

    // The same paint turned with a shape that was turned the same way.
    Paint Rotated(float degrees, Vector2 pivot) const;

private:
    Color _color;
    Function _function;
};

// The colour a list of stops gives at `t`, the stops sorted by offset.
Color ColorAtStop(const std::vector<ColorStop>& stops, float t);

}  // namespace Torvane::ArtGen
