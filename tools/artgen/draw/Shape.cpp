/*
 * Describes each shape as a signed distance, negative inside and positive outside, together with a
 * box that encloses it. Basic shapes compute the distance directly, and the operators wrap copies
 * of their operands in a new function, so a combined shape owns all it needs. Moving or turning a
 * shape means moving the sampled point the opposite way. The box has to cover the whole shape,
 * since UnionOf skips parts by it; it may be larger than needed, which costs only time.
 */
#include "tools/artgen/draw/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Torvane::ArtGen {
namespace {

Bounds BoundsOf(const std::vector<Vector2>& points) {
    // Starting from the first point keeps the origin out of the box; the list must not be empty.
    Bounds bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vector2 point : points) {
        bounds = bounds.United({point.x, point.y, point.x, point.y});
    }
    return bounds;
}

float SegmentDistance(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    const Vector2 offset = point - from;
    const float lengthSquared = Dot(along, along);
    // Clamping keeps the nearest point on the segment. When both ends coincide, t is 0 and the
    // result is the distance to that point, so a Capsule of no length is a circle.
    const float t = lengthSquared > 0 ? std::clamp(Dot(offset, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(offset - along * t);
}

}  // namespace

Shape Shape::Circle(Vector2 center, float radius) {
    return Shape([center, radius](Vector2 p) { return Length(p - center) - radius; },
                 Bounds::Around(center, radius, radius));
}

Shape Shape::Ellipse(Vector2 center, Vector2 radii) {
    // The implicit function divided by its gradient: exact on the edge, which is what the edge
    // coverage reads.
    return Shape(
        [center, radii](Vector2 p) {
            const Vector2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
            const float k = Length(q);
            // The gradient would be 0 / 0 at the centre, so the depth there is given directly: the
            // smaller radius.
            if (k == 0) {
                return -std::min(radii.x, radii.y);
            }
            const Vector2 gradient{q.x / (k * radii.x), q.y / (k * radii.y)};
            // With radii {4, 2} and a point 6 to the right of the centre, k is 1.5 and the
            // gradient 0.25, so the distance is 0.5 / 0.25 = 2.
            return (k - 1) / Length(gradient);
        },
        Bounds::Around(center, radii.x, radii.y));
}

Shape Shape::Rect(Vector2 topLeft, Vector2 bottomRight) { return RoundedRect(topLeft, bottomRight, 0); }

Shape Shape::RoundedRect(Vector2 topLeft, Vector2 bottomRight, float radius) {
    const Vector2 center = (topLeft + bottomRight) * 0.5f;
    const Vector2 half = (bottomRight - topLeft) * 0.5f;
    // A corner radius above half the shorter side would make the corners overlap, so it is capped
    // there.
    radius = std::min({radius, half.x, half.y});
    return Shape(
        [center, half, radius](Vector2 p) {
            // Symmetry folds the point into one quadrant, measured from the centre of the corner's
            // circle. With half {10, 5}, radius 2 and a point 13 to the right, qx is 5 and qy -3,
            // so the result is 5 - 2 = 3.
            const float qx = std::abs(p.x - center.x) - half.x + radius;
            const float qy = std::abs(p.y - center.y) - half.y + radius;
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            // The min term supplies the depth inside the inner box, where outside is 0.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        Bounds{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) {
        throw std::invalid_argument("a polygon needs at least 3 points, got " + std::to_string(points.size()));
    }
    const Bounds bounds = BoundsOf(points);
    return Shape(
        [points = std::move(points)](Vector2 p) {
            float nearest = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vector2 a = points[i];
                const Vector2 b = points[j];
                nearest = std::min(nearest, SegmentDistance(p, a, b));
                // Even-odd crossing test on a ray towards +x.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    // An odd number of crossings means inside. A horizontal edge fails the y
                    // comparison first, so the division has no zero divisor.
                    inside = !inside;
                }
            }
            return inside ? -nearest : nearest;
        },
        bounds);
}

Shape Shape::RegularPolygon(Vector2 center, float radius, int sides, float rotationDegrees) {
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        points.push_back(
            Polar(center, radius, rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)));
    }
    return Polygon(std::move(points));
}

Shape Shape::Star(Vector2 center, float outerRadius, float innerRadius, int points, float rotationDegrees) {
    std::vector<Vector2> corners;
    corners.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate in steps of 180 / points degrees: for five points,
        // tips are 72 degrees apart with an inner corner 36 after each.
        corners.push_back(Polar(center, i % 2 == 0 ? outerRadius : innerRadius,
                                rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    }
    return Polygon(std::move(corners));
}

Shape Shape::Capsule(Vector2 from, Vector2 to, float halfWidth) {
    const Bounds bounds = BoundsOf({from, to}).Inflated(halfWidth);
    return Shape([from, to, halfWidth](Vector2 p) { return SegmentDistance(p, from, to) - halfWidth; }, bounds);
}

// toDegrees should be the larger angle and may pass 360. The box covers the full circle, however
// short the arc.
Shape Shape::Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    const float sweep = toDegrees - fromDegrees;
    const Vector2 start = Polar(center, radius, fromDegrees);
    const Vector2 end = Polar(center, radius, toDegrees);
    return Shape(
        [=](Vector2 p) {
            const Vector2 d = p - center;
            float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> - fromDegrees;
            // The angle is counted from the arc's start and wrapped into one turn. For an arc from
            // 270 to 450, a point at 0 degrees gives -270, then 90, which is within the sweep of
            // 180.
            angle = std::fmod(angle, 360.0f);
            if (angle < 0) {
                angle += 360.0f;
            }
            if (angle <= sweep) {
                return std::abs(Length(d) - radius) - halfWidth;
            }
            // Beyond the sweep the nearer end point counts, which rounds the ends.
            return std::min(Length(p - start), Length(p - end)) - halfWidth;
        },
        Bounds::Around(center, radius + halfWidth, radius + halfWidth));
}

Shape Shape::Rays(Vector2 center, int count, float firstDegrees, float halfWidthDegrees, float reach) {
    const float period = 360.0f / static_cast<float>(count);
    return Shape(
        [=](Vector2 p) {
            const Vector2 d = p - center;
            const float radius = Length(d);
            // Folds all rays onto one period. With 12 rays the period is 30, so a point 28 degrees
            // past a ray's middle is 2 degrees from the next one; at a half width of 5, outside is
            // -3.
            float u = std::fmod(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> - firstDegrees, period);
            if (u < 0) {
                u += period;
            }
            const float outside = std::min(u, period - u) - halfWidthDegrees;
            // The sine turns the angle into a distance from the ray's edge, and the second term
            // cuts the rays off at reach.
            return std::max(radius * std::sin(Radians(outside)), radius - reach);
        },
        Bounds::Around(center, reach, reach));
}

Shape Shape::Below(std::function<float(float)> height, Bounds bounds) {
    return Shape(
        [height = std::move(height)](Vector2 p) {
            // The slope is measured across one pixel around the point. Dividing by its length
            // turns the vertical gap into a distance square to the curve: at slope 1, a gap of 1
            // counts as about 0.71. Smaller y gives a positive result, so the inside lies below
            // the curve.
            const float slope = (height(p.x + 0.5f) - height(p.x - 0.5f));
            return (height(p.x) - p.y) / std::sqrt(1 + slope * slope);
        },
        bounds);
}

Shape Shape::UnionOf(std::vector<Shape> shapes) {
    if (shapes.empty()) {
        throw std::invalid_argument("a union needs at least one shape");
    }
    Bounds bounds = shapes.front().GetBounds();
    for (const Shape& shape : shapes) {
        bounds = bounds.United(shape.GetBounds());
    }
    return Shape(
        [shapes = std::move(shapes)](Vector2 p) {
            float distance = std::numeric_limits<float>::max();
            for (const Shape& shape : shapes) {
                // A part whose box is farther than the nearest part so far cannot be nearer.
                const Bounds& b = shape.GetBounds();
                // The largest gap along one axis is at most the true distance to the box, so
                // skipping by it loses nothing.
                const float boxDistance = std::max({b.left - p.x, p.x - b.right, b.top - p.y, p.y - b.bottom, 0.0f});
                // Zero means the point is in the box. Such a part is still evaluated once distance
                // is negative, since it may be deeper still.
                if (boxDistance == 0 || boxDistance < distance) {
                    distance = std::min(distance, shape.DistanceAt(p));
                }
            }
            return distance;
        },
        bounds);
}

Shape Shape::operator|(const Shape& other) const { return UnionOf({*this, other}); }

Shape Shape::operator&(const Shape& other) const {
    // A point must be inside both, so the larger distance decides.
    return Shape([a = *this, b = other](Vector2 p) { return std::max(a.DistanceAt(p), b.DistanceAt(p)); },
                 _bounds.Intersected(other._bounds));
}

Shape Shape::operator-(const Shape& other) const {
    // Negating the distance swaps the inside and outside of the removed shape; the result stays
    // within the first box.
    return Shape([a = *this, b = other](Vector2 p) { return std::max(a.DistanceAt(p), -b.DistanceAt(p)); }, _bounds);
}

Shape Shape::Grown(float amount) const {
    // A negative amount shrinks the shape but leaves the box as it was, which still covers it.
    return Shape([a = *this, amount](Vector2 p) { return a.DistanceAt(p) - amount; },
                 _bounds.Inflated(std::max(amount, 0.0f)));
}

Shape Shape::Outline(float width) const {
    // Taking the absolute value makes a band centred on the edge, half the width on each side.
    return Shape([a = *this, half = width / 2](Vector2 p) { return std::abs(a.DistanceAt(p)) - half; },
                 _bounds.Inflated(width / 2));
}

Shape Shape::Translated(Vector2 offset) const {
    return Shape([a = *this, offset](Vector2 p) { return a.DistanceAt(p - offset); }, _bounds.Translated(offset));
}

Shape Shape::Rotated(float degrees, Vector2 pivot) const {
    // A turned box is no longer upright, so a new one is put around its four corners; repeated
    // turns can enlarge it.
    const std::vector<Vector2> corners = {
        RotatedAbout({_bounds.left, _bounds.top}, pivot, degrees),
        RotatedAbout({_bounds.right, _bounds.top}, pivot, degrees),
        RotatedAbout({_bounds.left, _bounds.bottom}, pivot, degrees),
        RotatedAbout({_bounds.right, _bounds.bottom}, pivot, degrees),
    };
    return Shape([a = *this, degrees, pivot](Vector2 p) { return a.DistanceAt(RotatedAbout(p, pivot, -degrees)); },
                 BoundsOf(corners));
}

}  // namespace Torvane::ArtGen
