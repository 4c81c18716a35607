/*
 * Gives a colour for a position. The gradients reduce the point to a number t and look it up in
 * ColorAtStop, which reads the first and last stop unchecked, so empty lists are refused when the
 * paint is built.
 */
#include "tools/artgen/draw/Paint.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::ArtGen {

Paint::Paint(Color color) : _color(color) {}

Color ColorAtStop(const std::vector<ColorStop>& stops, float t) {
    if (t <= stops.front().offset) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].offset) {
            const float span = stops[i].offset - stops[i - 1].offset;
            // With stops at 0.45 and 1, t = 0.725 gives 0.275 / 0.55, halfway between the two
            // colours.
            return Mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].offset) / span : 1.0f);
        }
    }
    return stops.back().color;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops) {
    if (stops.empty()) {
        throw std::invalid_argument("a gradient needs at least one colour stop");
    }
    const Vector2 along = to - from;
    // The floor avoids dividing by zero when both ends coincide.
    const float lengthSquared = std::max(Dot(along, along), 1e-6f);
    return Paint(Function([from, along, lengthSquared, stops = std::move(stops)](Vector2 p) {
        // Projecting onto the line drops any sideways offset, so colour changes only along it.
        return ColorAtStop(stops, Dot(p - from, along) / lengthSquared);
    }));
}

Paint Paint::Vertical(float top, float bottom, Color topColor, Color bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Paint Paint::Radial(Vector2 center, float radius, std::vector<ColorStop> stops) {
    if (stops.empty()) {
        throw std::invalid_argument("a gradient needs at least one colour stop");
    }
    return Paint(Function([center, radius, stops = std::move(stops)](Vector2 p) {
        return ColorAtStop(stops, Length(p - center) / radius);
    }));
}

Paint Paint::Rotated(float degrees, Vector2 pivot) const {
    // A plain colour looks the same at any angle.
    if (!_function) {
        return *this;
    }
    // The point is turned back to where the unrotated paint expects it.
    return Paint(Function(
        [function = _function, degrees, pivot](Vector2 p) { return function(RotatedAbout(p, pivot, -degrees)); }));
}

}  // namespace Torvane::ArtGen
