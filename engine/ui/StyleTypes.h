#pragma once

#include "engine/core/Color.h"
#include "engine/core/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Torvane::Engine::UI {

enum class Unit : std::uint8_t { Pixel, Percent, Auto };

// A size or offset: pixels, a percentage of the parent's content box, or automatic.
struct Length {
    float value = 0;
    Unit unit = Unit::Pixel;

    static constexpr Length Pixels(float pixels) { return {pixels, Unit::Pixel}; }
    static constexpr Length Percent(float percent) { return {percent, Unit::Percent}; }
    static constexpr Length Auto() { return {0, Unit::Auto}; }

    bool IsAuto() const { return unit == Unit::Auto; }
    // Pixels of this length against `base` (the parent's content size); automatic gives `fallback`.
    float Resolve(float base, float fallback = 0) const {
        switch (unit) {
            case Unit::Pixel: return value;
            case Unit::Percent: return base * value / 100.0f;
            case Unit::Auto: return fallback;
        }
        return fallback;
    }

    friend bool operator==(const Length&, const Length&) = default;
};

struct Scale {
    float x = 1;
    float y = 1;

    friend bool operator==(const Scale&, const Scale&) = default;
};

// A shift of the drawn box; percentages are of the element's own size.
struct Translate {
    Length x;
    Length y;

    friend bool operator==(const Translate&, const Translate&) = default;
};

// What a background shows: a picture held in memory, a sprite named by key, or nothing.
// Drawing it is the renderer's work.
struct BackgroundImage {
    std::shared_ptr<const Picture> picture;
    std::string sprite;

    bool IsNone() const { return !picture && sprite.empty(); }
    friend bool operator==(const BackgroundImage&, const BackgroundImage&) = default;
};

// A cubic Bézier easing from (0,0) to (1,1), as CSS timing functions are.
struct TimingFunction {
    float x1 = 0.25f;
    float y1 = 0.1f;
    float x2 = 0.25f;
    float y2 = 1.0f;

    static constexpr TimingFunction Ease() { return {0.25f, 0.1f, 0.25f, 1.0f}; }
    static constexpr TimingFunction Linear() { return {0, 0, 1, 1}; }
    static constexpr TimingFunction EaseIn() { return {0.42f, 0, 1, 1}; }
    static constexpr TimingFunction EaseOut() { return {0, 0, 0.58f, 1}; }
    static constexpr TimingFunction EaseInOut() { return {0.42f, 0, 0.58f, 1}; }

    // Progress of the animated value at `t`, the elapsed fraction of the duration (0 to 1).
    float Evaluate(float t) const;

    friend bool operator==(const TimingFunction&, const TimingFunction&) = default;
};

enum class Display : std::uint8_t { Flex, None };
enum class Position : std::uint8_t { Relative, Absolute };
enum class Visibility : std::uint8_t { Visible, Hidden };
enum class Overflow : std::uint8_t { Visible, Hidden };
enum class PickingMode : std::uint8_t { Position, Ignore };
enum class FlexDirection : std::uint8_t { Column, Row, ColumnReverse, RowReverse };
// Wrap: a row that runs out of width goes on in a new line below (columns do not wrap).
enum class FlexWrap : std::uint8_t { NoWrap, Wrap };
enum class Justify : std::uint8_t { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround };
enum class Align : std::uint8_t { Auto, FlexStart, Center, FlexEnd, Stretch };
enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class WhiteSpace : std::uint8_t { Normal, NoWrap };

}  // namespace Torvane::Engine::UI
