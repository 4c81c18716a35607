#pragma once

namespace Torvane::Engine {

// How a tween moves through its time: the share of the way done at a share of the time.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

constexpr float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace Torvane::Engine
