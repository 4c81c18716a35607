/*
 * Eases progress along a cubic Bézier: Evaluate solves x(s) = t for s, then returns y(s), using
 * one polynomial for both axes.
 */
#include "engine/ui/StyleTypes.h"

#include <cmath>

namespace Torvane::Engine::UI {
namespace {

// One axis at t, with end points fixed at 0 and 1, so the u³ term drops out.
float Bezier(float t, float p1, float p2) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

float BezierSlope(float t, float p1, float p2) {
    const float u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

float TimingFunction::Evaluate(float t) const {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    // Find the curve parameter whose x is t (Newton steps, then bisection if the slope is flat).
    float s = t;
    for (int i = 0; i < 8; ++i) {
        const float error = Bezier(s, x1, x2) - t;
        if (std::fabs(error) < 1e-5f) {
            return Bezier(s, y1, y2);
        }
        const float slope = BezierSlope(s, x1, x2);
        // A nearly flat slope would make the division below throw s far off, so bisection takes
        // over.
        if (std::fabs(slope) < 1e-6f) {
            break;
        }
        s -= error / slope;
    }
    float low = 0;
    float high = 1;
    // Restarts from t, since Newton may have left s outside 0 to 1.
    s = t;
    for (int i = 0; i < 30; ++i) {
        if (Bezier(s, x1, x2) < t) {
            low = s;
        } else {
            high = s;
        }
        s = (low + high) / 2;
    }
    return Bezier(s, y1, y2);
}

}  // namespace Torvane::Engine::UI
