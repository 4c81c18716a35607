#pragma once

#include "engine/ui/Geometry.h"

#include <memory>
#include <utility>
#include <vector>

namespace Torvane::Engine::UI {

class Element;
class FontMetrics;
class ScrollView;
struct ComputedStyle;

// The flexbox subset: direction, wrapping rows, grow, shrink, basis, justify, align, padding, margin, border,
// absolute position, pixel and percent sizes. Sizes include padding and border; percentages are of
// the parent's content box (the padding box for absolute children). Only what changed is laid out
// again: a clean element that keeps its size only moves.
class LayoutEngine {
public:
    struct GeometryChange {
        std::shared_ptr<Element> element;
        Rect oldRect;
    };

    explicit LayoutEngine(FontMetrics& fonts) : _fonts(fonts) {}

    // Lays out `root` in `rect`; elements whose box changed are appended to `changes`.
    void Run(Element& root, const Rect& rect, std::vector<GeometryChange>& changes);

private:
    struct Edges {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        float Horizontal() const { return left + right; }
        float Vertical() const { return top + bottom; }
    };

    void Place(Element& element, const Rect& rect);
    void LayoutChildren(Element& element);
    void LayoutScrollView(ScrollView& scroll, const Rect& inner);
    void LayoutFlow(Element& element, const Rect& inner);
    // One line of the flow: the items share its main size by grow and shrink.
    void LayoutLine(const ComputedStyle& style, const std::vector<Element*>& line, const Rect& inner);
    // The size an in-flow child asks for, its margins included.
    Size OuterSize(Element& child, float innerWidth);
    void LayoutAbsolute(Element& child, const Rect& paddingBox);
    // Border-box size from content, for a box whose width may be at most `availableWidth`
    // (infinite when unbounded).
    Size Measure(Element& element, float availableWidth);
    Size MeasureContent(Element& element, float innerWidth);
    // The lines of a wrapping row: the widest line, and the lines' heights added up.
    Size MeasureWrapped(Element& element, float innerWidth);
    // The outer size a child wants inside a parent of the given inner size, before flexing.
    Size Preferred(Element& child, float parentInnerWidth, float availableWidth);

    static Edges Padding(const ComputedStyle& style, float base);
    static Edges Margin(const ComputedStyle& style, float base);
    static Edges Border(const ComputedStyle& style);

    FontMetrics& _fonts;
    std::vector<GeometryChange>* _changes = nullptr;
};

}  // namespace Torvane::Engine::UI
