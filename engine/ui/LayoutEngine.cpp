#include "engine/ui/LayoutEngine.h"

#include "engine/ui/Element.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane::Engine::UI {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// Rounding in the sums of widths must not push an item that fits exactly onto the next line.
constexpr float kFitTolerance = 0.01f;

bool InFlow(const Element& element) {
    const auto& style = element.ResolvedStyle();
    return style.IsDisplayed() && style.position == Position::Relative;
}

bool IsRow(FlexDirection direction) {
    return direction == FlexDirection::Row || direction == FlexDirection::RowReverse;
}

// A length that can be known here: pixels always, percentages only against a known base.
std::optional<float> Definite(const Length& length, float base) {
    if (length.IsAuto() || (length.unit == Unit::Percent && !std::isfinite(base))) {
        return std::nullopt;
    }
    return std::max(0.0f, length.Resolve(base));
}

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

bool Wraps(const ComputedStyle& style) { return style.flexWrap == FlexWrap::Wrap && IsRow(style.flexDirection); }

}  // namespace

LayoutEngine::Edges LayoutEngine::Padding(const ComputedStyle& style, float base) {
    base = Finite(base);
    return {style.padding[0].Resolve(base), style.padding[1].Resolve(base), style.padding[2].Resolve(base),
            style.padding[3].Resolve(base)};
}

LayoutEngine::Edges LayoutEngine::Margin(const ComputedStyle& style, float base) {
    base = Finite(base);
    return {style.margin[0].Resolve(base), style.margin[1].Resolve(base), style.margin[2].Resolve(base),
            style.margin[3].Resolve(base)};
}

LayoutEngine::Edges LayoutEngine::Border(const ComputedStyle& style) {
    return {style.borderWidth[0], style.borderWidth[1], style.borderWidth[2], style.borderWidth[3]};
}

void LayoutEngine::Run(Element& root, const Rect& rect, std::vector<GeometryChange>& changes) {
    _changes = &changes;
    Place(root, rect);
    _changes = nullptr;
}

void LayoutEngine::Place(Element& element, const Rect& rect) {
    const Rect old = element._layoutRect;
    const bool resized = old.width != rect.width || old.height != rect.height;
    element._layoutRect = rect;
    if (element._layoutDirty || resized) {
        LayoutChildren(element);
        element._layoutDirty = false;
    }
    if (!SameRect(old, rect)) {
        _changes->push_back({element.shared_from_this(), old});
    }
}

void LayoutEngine::LayoutChildren(Element& element) {
    const auto& style = element.ResolvedStyle();
    const Rect& box = element._layoutRect;
    const Edges border = Border(style);
    const Edges padding = Padding(style, box.width);
    const Rect paddingBox{border.left, border.top, std::max(0.0f, box.width - border.Horizontal()),
                          std::max(0.0f, box.height - border.Vertical())};
    const Rect inner{paddingBox.x + padding.left, paddingBox.y + padding.top,
                     std::max(0.0f, paddingBox.width - padding.Horizontal()),
                     std::max(0.0f, paddingBox.height - padding.Vertical())};
    if (auto* scroll = dynamic_cast<ScrollView*>(&element)) {
        LayoutScrollView(*scroll, inner);
        return;
    }
    LayoutFlow(element, inner);
    for (const auto& child : element._children) {
        const auto& childStyle = child->ResolvedStyle();
        if (childStyle.IsDisplayed() && childStyle.position == Position::Absolute) {
            LayoutAbsolute(*child, paddingBox);
        }
    }
}

void LayoutEngine::LayoutScrollView(ScrollView& scroll, const Rect& inner) {
    Element& content = scroll.ContentContainer();
    Size size;
    switch (scroll.Mode()) {
        case ScrollViewMode::Vertical: size = {inner.width, Measure(content, inner.width).height}; break;
        case ScrollViewMode::Horizontal: size = {Measure(content, kUnbounded).width, inner.height}; break;
        case ScrollViewMode::VerticalAndHorizontal: {
            const Size measured = Measure(content, kUnbounded);
            size = {std::max(measured.width, inner.width), measured.height};
            break;
        }
    }
    scroll.SetExtents({inner.width, inner.height}, size);
    const Point offset = scroll.ScrollOffset();
    Place(content, {inner.x - offset.x, inner.y - offset.y, size.width, size.height});
}

void LayoutEngine::LayoutFlow(Element& element, const Rect& inner) {
    const auto& style = element.ResolvedStyle();
    std::vector<Element*> flow;
    flow.reserve(element._children.size());
    for (const auto& child : element._children) {
        if (InFlow(*child)) {
            flow.push_back(child.get());
        }
    }
    if (!Wraps(style)) {
        LayoutLine(style, flow, inner);
        return;
    }
    // A line takes the items that fit in its width, one at least; the next line starts below the
    // tallest of them.
    float top = inner.y;
    std::vector<Element*> line;
    float lineWidth = 0;
    float lineHeight = 0;
    for (Element* child : flow) {
        const Size size = OuterSize(*child, inner.width);
        if (!line.empty() && lineWidth + size.width > inner.width + kFitTolerance) {
            LayoutLine(style, line, {inner.x, top, inner.width, lineHeight});
            top += lineHeight;
            line.clear();
            lineWidth = 0;
            lineHeight = 0;
        }
        line.push_back(child);
        lineWidth += size.width;
        lineHeight = std::max(lineHeight, size.height);
    }
    if (!line.empty()) {
        LayoutLine(style, line, {inner.x, top, inner.width, lineHeight});
    }
}

Size LayoutEngine::OuterSize(Element& child, float innerWidth) {
    const Edges margin = Margin(child.ResolvedStyle(), innerWidth);
    const Size size = Preferred(child, innerWidth, innerWidth - margin.Horizontal());
    return {size.width + margin.Horizontal(), size.height + margin.Vertical()};
}

void LayoutEngine::LayoutLine(const ComputedStyle& style, const std::vector<Element*>& line, const Rect& inner) {
    const bool row = IsRow(style.flexDirection);
    const bool reverse =
        style.flexDirection == FlexDirection::RowReverse || style.flexDirection == FlexDirection::ColumnReverse;
    const float mainSize = row ? inner.width : inner.height;
    const float crossSize = row ? inner.height : inner.width;

    struct Item {
        Element* element;
        Edges margin;
        float base;
        float main;
        float mainMargins;
        float crossMargins;
        Align align;
    };
    std::vector<Item> items;
    items.reserve(line.size());
    float used = 0;
    float grow = 0;
    float scaledShrink = 0;
    for (Element* child : line) {
        const auto& cs = child->ResolvedStyle();
        Item item{
            child, Margin(cs, inner.width), 0, 0, 0, 0, cs.alignSelf == Align::Auto ? style.alignItems : cs.alignSelf};
        item.mainMargins = row ? item.margin.Horizontal() : item.margin.Vertical();
        item.crossMargins = row ? item.margin.Vertical() : item.margin.Horizontal();
        const Length& mainLength = row ? cs.width : cs.height;
        if (auto basis = Definite(cs.flexBasis, mainSize)) {
            item.base = *basis;
        } else if (auto fixed = Definite(mainLength, mainSize)) {
            item.base = *fixed;
        } else if (row) {
            item.base = Measure(*child, std::max(0.0f, inner.width - item.mainMargins)).width;
        } else {
            // A box that does not stretch takes its content's width, which wraps the same way.
            const auto fixedWidth = Definite(cs.width, inner.width);
            item.base =
                Measure(*child, fixedWidth ? *fixedWidth : std::max(0.0f, inner.width - item.crossMargins)).height;
        }
        used += item.base + item.mainMargins;
        grow += cs.flexGrow;
        scaledShrink += cs.flexShrink * item.base;
        items.push_back(item);
    }

    const float free = mainSize - used;
    for (auto& item : items) {
        const auto& cs = item.element->ResolvedStyle();
        item.main = item.base;
        if (free > 0 && grow > 0) {
            item.main += free * cs.flexGrow / grow;
        } else if (free < 0 && scaledShrink > 0) {
            item.main = std::max(0.0f, item.base + free * cs.flexShrink * item.base / scaledShrink);
        }
    }

    float remaining = mainSize;
    for (const auto& item : items) {
        remaining -= item.main + item.mainMargins;
    }
    float position = 0;
    float gap = 0;
    const auto count = static_cast<float>(items.size());
    switch (style.justifyContent) {
        case Justify::FlexStart: break;
        case Justify::Center: position = remaining / 2; break;
        case Justify::FlexEnd: position = remaining; break;
        case Justify::SpaceBetween: gap = items.size() > 1 && remaining > 0 ? remaining / (count - 1) : 0; break;
        case Justify::SpaceAround:
            gap = remaining > 0 && !items.empty() ? remaining / count : 0;
            position = gap / 2;
            break;
    }

    for (const auto& item : items) {
        Element& child = *item.element;
        const auto& cs = child.ResolvedStyle();
        const Length& crossLength = row ? cs.height : cs.width;
        float cross;
        if (auto fixed = Definite(crossLength, crossSize)) {
            cross = *fixed;
        } else if (item.align == Align::Stretch) {
            cross = std::max(0.0f, crossSize - item.crossMargins);
        } else if (row) {
            cross = Measure(child, item.main).height;
        } else {
            cross = Measure(child, std::max(0.0f, crossSize - item.crossMargins)).width;
        }

        const float mainStart = row ? item.margin.left : item.margin.top;
        float mainPosition = position + mainStart;
        position += item.main + item.mainMargins + gap;
        if (reverse) {
            mainPosition = mainSize - mainPosition - item.main;
        }
        const float crossStart = row ? item.margin.top : item.margin.left;
        const float crossEnd = row ? item.margin.bottom : item.margin.right;
        float crossPosition = crossStart;
        if (item.align == Align::Center) {
            crossPosition = (crossSize - cross - item.crossMargins) / 2 + crossStart;
        } else if (item.align == Align::FlexEnd) {
            crossPosition = crossSize - cross - crossEnd;
        }

        Rect rect = row ? Rect{inner.x + mainPosition, inner.y + crossPosition, item.main, cross}
                        : Rect{inner.x + crossPosition, inner.y + mainPosition, cross, item.main};
        // A relative element may be shifted from where the flow puts it.
        if (!cs.left.IsAuto()) {
            rect.x += cs.left.Resolve(inner.width);
        } else if (!cs.right.IsAuto()) {
            rect.x -= cs.right.Resolve(inner.width);
        }
        if (!cs.top.IsAuto()) {
            rect.y += cs.top.Resolve(inner.height);
        } else if (!cs.bottom.IsAuto()) {
            rect.y -= cs.bottom.Resolve(inner.height);
        }
        Place(child, rect);
    }
}

void LayoutEngine::LayoutAbsolute(Element& child, const Rect& box) {
    const auto& cs = child.ResolvedStyle();
    const Edges margin = Margin(cs, box.width);
    const auto left = Definite(cs.left, box.width);
    const auto right = Definite(cs.right, box.width);
    const auto top = Definite(cs.top, box.height);
    const auto bottom = Definite(cs.bottom, box.height);
    float width;
    if (auto fixed = Definite(cs.width, box.width)) {
        width = *fixed;
    } else if (left && right) {
        width = std::max(0.0f, box.width - *left - *right - margin.Horizontal());
    } else {
        width = Measure(child, std::max(0.0f, box.width - margin.Horizontal())).width;
    }
    float height;
    if (auto fixed = Definite(cs.height, box.height)) {
        height = *fixed;
    } else if (top && bottom) {
        height = std::max(0.0f, box.height - *top - *bottom - margin.Vertical());
    } else {
        height = Measure(child, width).height;
    }
    const float x = left    ? box.x + *left + margin.left
                    : right ? box.x + box.width - *right - margin.right - width
                            : box.x + margin.left;
    const float y = top      ? box.y + *top + margin.top
                    : bottom ? box.y + box.height - *bottom - margin.bottom - height
                             : box.y + margin.top;
    Place(child, {x, y, width, height});
}

Size LayoutEngine::Measure(Element& element, float availableWidth) {
    auto& cache = element._measure;
    if (!cache.valid) {
        cache = {};
        cache.valid = true;
    }
    for (int i = 0; i < cache.count; ++i) {
        if (cache.entries[i].width == availableWidth) {
            return cache.entries[i].size;
        }
    }
    const auto& style = element.ResolvedStyle();
    const Edges border = Border(style);
    const Edges padding = Padding(style, availableWidth);
    const float frameWidth = border.Horizontal() + padding.Horizontal();
    const float frameHeight = border.Vertical() + padding.Vertical();
    const float innerWidth = std::isfinite(availableWidth) ? std::max(0.0f, availableWidth - frameWidth)
                                                           : kUnbounded;  // NOLINT(bugprone-narrowing-conversions)
    const Size content = MeasureContent(element, innerWidth);
    const Size size{content.width + frameWidth, content.height + frameHeight};
    cache.entries[cache.next] = {availableWidth, size};
    cache.next = (cache.next + 1) % static_cast<int>(cache.entries.size());
    cache.count = std::min(cache.count + 1, static_cast<int>(cache.entries.size()));
    return size;
}

Size LayoutEngine::MeasureContent(Element& element, float innerWidth) {
    const auto& style = element.ResolvedStyle();
    if (const std::string* text = element.MeasuredText()) {
        // NOLINTNEXTLINE(bugprone-narrowing-conversions): a float constant, nothing narrows
        const float wrapWidth = style.whiteSpace == WhiteSpace::NoWrap ? kUnbounded : innerWidth;
        const TextLayout layout = _fonts.Layout(*text, style.fontSize, wrapWidth);
        // Whole pixels, so that laying the text out again at the measured width never wraps it.
        return {std::ceil(layout.width), layout.height};
    }
    if (auto intrinsic = element.IntrinsicSize()) {
        return *intrinsic;
    }
    if (Wraps(style) && std::isfinite(innerWidth)) {
        return MeasureWrapped(element, innerWidth);
    }
    const bool row = IsRow(style.flexDirection);
    Size total;
    for (const auto& child : element._children) {
        if (!InFlow(*child)) {
            continue;
        }
        const Edges margin = Margin(child->ResolvedStyle(), innerWidth);
        const Size size = Preferred(*child, innerWidth, innerWidth - margin.Horizontal());
        if (row) {
            total.width += size.width + margin.Horizontal();
            total.height = std::max(total.height, size.height + margin.Vertical());
        } else {
            total.width = std::max(total.width, size.width + margin.Horizontal());
            total.height += size.height + margin.Vertical();
        }
    }
    return total;
}

Size LayoutEngine::MeasureWrapped(Element& element, float innerWidth) {
    Size total;
    Size line;
    bool lineStarted = false;
    for (const auto& child : element._children) {
        if (!InFlow(*child)) {
            continue;
        }
        const Size size = OuterSize(*child, innerWidth);
        if (lineStarted && line.width + size.width > innerWidth + kFitTolerance) {
            total.width = std::max(total.width, line.width);
            total.height += line.height;
            line = {};
        }
        line.width += size.width;
        line.height = std::max(line.height, size.height);
        lineStarted = true;
    }
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    return total;
}

Size LayoutEngine::Preferred(Element& child, float parentInnerWidth, float availableWidth) {
    const auto& cs = child.ResolvedStyle();
    const auto fixedWidth = Definite(cs.width, parentInnerWidth);
    const auto fixedHeight = Definite(cs.height, kUnbounded);
    const Size measured = Measure(child, fixedWidth ? *fixedWidth : std::max(0.0f, availableWidth));
    return {fixedWidth ? *fixedWidth : measured.width, fixedHeight ? *fixedHeight : measured.height};
}

}  // namespace Torvane::Engine::UI
