#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/StyleTypes.h"

#include <memory>
#include <utility>
#include <vector>

namespace Torvane::Engine::UI {

class Element;
class FontMetrics;
class Viewport;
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

    // Lays out `root` in `rect`; elements whose box changed, of those that hear geometry changes,
    // are appended to `changes`.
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
    // An in-flow child, from its flex base size to its flexed main size.
    struct FlexItem {
        Element* element = nullptr;
        Edges margin;
        float base = 0;
        float main = 0;
        float mainMargins = 0;
        float crossMargins = 0;
        float grow = 0;
        float shrink = 1;
        Align align = Align::Stretch;
    };
    // The in-flow children of one box along its main axis, in the box's content rect.
    struct FlexLine {
        Rect inner;
        bool row = false;
        bool reverse = false;
        float mainSize = 0;
        float crossSize = 0;
        std::vector<FlexItem> items;
    };
    // Where justify-content puts the first item, and the space between two items.
    struct MainAxisSpacing {
        float start = 0;
        float gap = 0;
    };

    void Place(Element& element, const Rect& rect);
    void LayoutChildren(Element& element);
    void LayoutViewport(Element& element, Viewport& viewport, const Rect& inner);
    // The in-flow children in lines: one, or as many as a wrapping row needs.
    void LayoutFlow(Element& element, const Rect& inner);
    // One line of the flow, in its steps: collect, flex, justify, place.
    void LayoutLine(const ComputedStyle& style, const std::vector<Element*>& children, const Rect& inner);
    FlexLine CollectItems(const ComputedStyle& style, const std::vector<Element*>& children, const Rect& inner);
    static void ResolveFlexibleLengths(FlexLine& line);
    static MainAxisSpacing JustifyContent(const FlexLine& line, Justify justify);
    void PlaceItems(const FlexLine& line, MainAxisSpacing spacing);
    float FlexBase(Element& child, const FlexLine& line, const FlexItem& item);
    float CrossSize(const FlexLine& line, const FlexItem& item);
    void LayoutAbsolute(Element& child, const Rect& paddingBox);
    // Border-box size from content, for a box whose width may be at most `availableWidth`
    // (infinite when unbounded).
    Size Measure(Element& element, float availableWidth);
    Size MeasureContent(Element& element, float innerWidth);
    // The lines of a wrapping row: the widest line, and the lines' heights added up.
    Size MeasureWrapped(Element& element, float innerWidth);
    // The size an in-flow child asks for, its margins included.
    Size OuterSize(Element& child, float innerWidth);
    // The outer size a child wants inside a parent of the given inner size, before flexing.
    Size Preferred(Element& child, float parentInnerWidth, float availableWidth);

    static Edges Padding(const ComputedStyle& style, float base);
    static Edges Margin(const ComputedStyle& style, float base);
    static Edges Border(const ComputedStyle& style);

    FontMetrics& _fonts;
    std::vector<GeometryChange>* _changes = nullptr;
};

}  // namespace Torvane::Engine::UI
