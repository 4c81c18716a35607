#pragma once

#include "tools/artgen/draw/Bounds.h"
#include "tools/artgen/draw/Geometry.h"

#include <functional>
#include <vector>

namespace Torvane::ArtGen {

// A region of the plane given by its signed distance in pixels: negative inside, positive
// outside, zero on the edge. The distance gives anti-aliased edges, outlines and soft shadows
// for free; combinations keep it exact outside and close enough near the edge.
class Shape {
public:
    using Distance = std::function<float(Vector2)>;

    Shape(Distance distance, Bounds bounds) : _distance(std::move(distance)), _bounds(bounds) {}

    static Shape Circle(Vector2 center, float radius);
    static Shape Ellipse(Vector2 center, Vector2 radii);
    static Shape Rect(Vector2 topLeft, Vector2 bottomRight);
    static Shape RoundedRect(Vector2 topLeft, Vector2 bottomRight, float radius);
    // Any simple polygon, in either winding.
    static Shape Polygon(std::vector<Vector2> points);
    static Shape RegularPolygon(Vector2 center, float radius, int sides, float rotationDegrees);
    static Shape Star(Vector2 center, float outerRadius, float innerRadius, int points, float rotationDegrees);
    // A straight stroke with round caps.
    static Shape Capsule(Vector2 from, Vector2 to, float halfWidth);
    // A circular stroke with round caps from one angle clockwise to another (degrees, see Polar).
    static Shape Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float halfWidth);
    // `count` wedges spread evenly round `center`, the first centred on `firstDegrees`, each
    // `halfWidthDegrees` either side of its middle and reaching `reach` pixels out.
    static Shape Rays(Vector2 center, int count, float firstDegrees, float halfWidthDegrees, float reach);
    // The top of a ground line `height(x)`: everything below it. Gentle slopes only, since the
    // distance is measured along the vertical and corrected by the slope.
    static Shape Below(std::function<float(float)> height, Bounds bounds);
    static Shape UnionOf(std::vector<Shape> shapes);

    float DistanceAt(Vector2 point) const { return _distance(point); }
    const Bounds& GetBounds() const { return _bounds; }

    Shape operator|(const Shape& other) const;  // union
    Shape operator&(const Shape& other) const;  // intersection
    Shape operator-(const Shape& other) const;  // this without the other

    // Moves the edge outwards (inwards for a negative amount), rounding corners on the way out.
    Shape Grown(float amount) const;
    // A band of the given width centred on the edge.
    Shape Outline(float width) const;
    Shape Translated(Vector2 offset) const;
    Shape Rotated(float degrees, Vector2 pivot) const;

private:
    Distance _distance;
    Bounds _bounds;
};

}  // namespace Torvane::ArtGen
