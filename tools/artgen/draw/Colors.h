/*
 * Builds float colours from packed RGB and blends them; Lighter and Darker go through Mix towards
 * a white or black that carries the input's alpha, so transparency is kept.
 */
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Torvane::ArtGen {

using Engine::Color;

constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Since t is not clamped, values outside 0 to 1 extrapolate.
constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
constexpr Color Lighter(Color color, float t) { return Mix(color, WithAlpha(Color::White(), color.a), t); }
constexpr Color Darker(Color color, float t) { return Mix(color, WithAlpha(Color::Black(), color.a), t); }

}  // namespace Torvane::ArtGen
