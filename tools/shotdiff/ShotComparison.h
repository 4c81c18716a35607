#pragma once

#include "engine/core/Picture.h"

#include <string>

namespace Torvane::ShotDiff {

// How far a fresh screenshot is from the one kept: the share of its pixels whose colour moved by
// more than a rendering wobble (anti-aliased edges, rounding) in any channel.
struct ShotDifference {
    bool sameSize = false;
    double changedShare = 0.0;  // 0 to 1; 1 when the sizes differ
    // The smallest rectangle around the changed pixels, edges included; empty when none changed.
    int left = 0, top = 0, right = -1, bottom = -1;
};

// A channel may move this far before its pixel counts as changed.
inline constexpr int kChannelTolerance = 32;

ShotDifference Compare(const Engine::Picture& kept, const Engine::Picture& fresh);

// "1080x1920, 0.42 % of the pixels changed, within (10, 20)-(200, 64)" or what makes the two incomparable.
std::string Describe(const ShotDifference& difference, const Engine::Picture& kept, const Engine::Picture& fresh);

}  // namespace Torvane::ShotDiff
