/*
 * Computes the boxes of an element tree with two cooperating recursions: placing goes from the
 * root down and fixes rects, while measuring asks what size content wants at a given width. Run
 * starts Place, which stores a rect and lays out the children only if the element is dirty or
 * resized. Flow children pass through lines that are collected, flexed, justified and placed;
 * absolute children follow, set against the padding box. Measured sizes are cached on each element
 * by available width, so the cache must be cleared when a subtree changes.
 */
#include "engine/ui/LayoutEngine.h"

#include "engine/ui/Element.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Viewport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane::Engine::UI {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// Rounding in the sums of widths must not push an item that fits exactly onto the next line.
constexpr float kFitTolerance = 0.01f;

// Measuring and placing both filter children through this test, so they agree on which ones take
// up space.
bool InFlow(const Element& element) {
    const auto& style = element.ResolvedStyle();
    return style.IsDisplayed() && style.position == Position::Relative;
}

bool IsRow(FlexDirection direction) {
    return direction == FlexDirection::Row || direction == FlexDirection::RowReverse;
}

// A length that can be known here: pixels always, percentages only against a known base. Inline:
// returned from a call, the optional goes through memory and stalls every caller on reading it.
[[gnu::always_inline]] inline std::optional<float> Definite(const Length& length, float base) {
    // A percentage of an infinite base would not be a usable size, so it counts as unknown, like
    // auto, and the callers fall back to another source such as the content.
    if (length.IsAuto() || (length.unit == Unit::Percent && !std::isfinite(base))) {
        return std::nullopt;
    }
    return std::max(0.0f, length.Resolve(base));
}

// Percent padding and margins are resolved against zero when the width is unbounded, which keeps
// infinity out of the size sums.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Only rows wrap; a column with wrapping set is still laid out as one line.
bool Wraps(const ComputedStyle& style) { return style.flexWrap == FlexWrap::Wrap && IsRow(style.flexDirection); }

// A relative element may be shifted from where the flow puts it.
Rect RelativelyOffset(Rect rect, const ComputedStyle& style, const Rect& inner) {
    // With both sides set, left wins over right and top over bottom. A right of 10 moves the box
    // 10 to the left. Siblings keep their places, since the flow advances by the unshifted size.
    if (!style.left.IsAuto()) {
        rect.x += style.left.Resolve(inner.width);
    } else if (!style.right.IsAuto()) {
        rect.x -= style.right.Resolve(inner.width);
    }
    if (!style.top.IsAuto()) {
        rect.y += style.top.Resolve(inner.height);
    } else if (!style.bottom.IsAuto()) {
        rect.y -= style.bottom.Resolve(inner.height);
    }
    return rect;
}

}  // namespace

LayoutEngine::Edges LayoutEngine::Padding(const ComputedStyle& style, float base) {
    // One base serves all four sides, and the callers pass a width, so percent top and bottom
    // edges follow the width too. Indices 0 to 3 are left, top, right and bottom.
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
    // Place appends through this pointer without a check, so it must be set before the first Place
    // and is valid only during this call.
    _changes = &changes;
    Place(root, rect);
    _changes = nullptr;
}

void LayoutEngine::Place(Element& element, const Rect& rect) {
    LayoutState& layout = element.Layout();
    // Copied before the overwrite, because both the resize test and the change report need the
    // previous box.
    const Rect old = layout.rect;
    const bool resized = old.width != rect.width || old.height != rect.height;
    layout.rect = rect;
    // Children's rects are relative to this element, so a pure move, say from x 10 to x 40, leaves
    // a clean subtree untouched.
    if (layout.dirty || resized) {
        LayoutChildren(element);
        layout.dirty = false;
    }
    // A move counts as a change even without a resize. The entry is added after the children were
    // placed, so changes in the subtree come before their ancestor's.
    if (!SameRect(old, rect) && element.HearsGeometryChanges()) {
        _changes->push_back({element.shared_from_this(), old});
    }
}

void LayoutEngine::LayoutChildren(Element& element) {
    const auto& style = element.ResolvedStyle();
    const Rect& box = element.LayoutRect();
    const Edges border = Border(style);
    const Edges padding = Padding(style, box.width);
    // The origin is the element's own border-box corner. A box 100 wide with borders of 2 and
    // padding of 8 on each side has a padding box 96 wide at x 2 and an inner rect 80 wide at x
    // 10.
    const Rect paddingBox{border.left, border.top, std::max(0.0f, box.width - border.Horizontal()),
                          std::max(0.0f, box.height - border.Vertical())};
    const Rect inner{paddingBox.x + padding.left, paddingBox.y + padding.top,
                     std::max(0.0f, paddingBox.width - padding.Horizontal()),
                     std::max(0.0f, paddingBox.height - padding.Vertical())};
    if (Viewport* viewport = element.AsViewport()) {
        LayoutViewport(element, *viewport, inner);
        return;
    }
    LayoutFlow(element, inner);
    // Absolute children are set against the padding box, so the padding does not push them
    // inwards.
    for (const auto& child : element.HierarchyChildren()) {
        const auto& childStyle = child->ResolvedStyle();
        if (childStyle.IsDisplayed() && childStyle.position == Position::Absolute) {
            LayoutAbsolute(*child, paddingBox);
        }
    }
}

void LayoutEngine::LayoutViewport(Element& element, Viewport& viewport, const Rect& inner) {
    Element& content = element.ContentContainer();
    const Size window{inner.width, inner.height};
    // The viewport decides the content's size and can measure it through the callback at whatever
    // widths it needs.
    const Size size =
        viewport.ContentSize(window, [&](float availableWidth) { return Measure(content, availableWidth); });
    // The extents are handed over before the offset is read, so the viewport already knows the new
    // sizes. A vertical offset of 30 then places the content 30 above the inner top.
    viewport.SetExtents(window, size);
    const Point offset = viewport.ScrollOffset();
    Place(content, {inner.x - offset.x, inner.y - offset.y, size.width, size.height});
}

void LayoutEngine::LayoutFlow(Element& element, const Rect& inner) {
    const auto& style = element.ResolvedStyle();
    std::vector<Element*> flow;
    flow.reserve(element.HierarchyChildren().size());
    for (const auto& child : element.HierarchyChildren()) {
        if (InFlow(*child)) {
            flow.push_back(child.get());
        }
    }
    // A single line gets the whole inner rect, so stretching and cross alignment work against the
    // box and not against the tallest child.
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
        // With a width of 100, items of 60, 30 and 20 break before the third, as 90 fits and 110
        // does not. The empty check lets an item wider than the box have a line to itself.
        // MeasureWrapped must break by the same test, or the measured height would not match the
        // lines placed here.
        if (!line.empty() && lineWidth + size.width > inner.width + kFitTolerance) {
            // The line's height becomes its cross size, so a stretched item fills its own line and
            // not the whole box.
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
    // The loop places a line only when the next item overflows it, so the last one is still
    // pending here.
    if (!line.empty()) {
        LayoutLine(style, line, {inner.x, top, inner.width, lineHeight});
    }
}

void LayoutEngine::LayoutLine(const ComputedStyle& style, const std::vector<Element*>& children, const Rect& inner) {
    FlexLine line = CollectItems(style, children, inner);
    ResolveFlexibleLengths(line);
    // Justifying shares out what is left after flexing, so it needs the final main sizes.
    PlaceItems(line, JustifyContent(line, style.justifyContent));
}

Size LayoutEngine::OuterSize(Element& child, float innerWidth) {
    const Edges margin = Margin(child.ResolvedStyle(), innerWidth);
    // Margins come off the offered width and are added back to the result: in 100 with margins of
    // 10 on both sides, an automatic child is measured for 80, and a measured 50 counts as 70.
    const Size size = Preferred(child, innerWidth, innerWidth - margin.Horizontal());
    return {size.width + margin.Horizontal(), size.height + margin.Vertical()};
}

LayoutEngine::FlexLine LayoutEngine::CollectItems(const ComputedStyle& style, const std::vector<Element*>& children,
                                                  const Rect& inner) {
    // From here on sizes are main and cross instead of width and height; PlaceItems turns them
    // back into x and y.
    const bool row = IsRow(style.flexDirection);
    FlexLine line{.inner = inner,
                  .row = row,
                  .reverse = style.flexDirection == FlexDirection::RowReverse ||
                             style.flexDirection == FlexDirection::ColumnReverse,
                  .mainSize = row ? inner.width : inner.height,
                  .crossSize = row ? inner.height : inner.width,
                  .items = {}};
    line.items.reserve(children.size());
    for (Element* child : children) {
        const auto& cs = child->ResolvedStyle();
        const Edges margin = Margin(cs, inner.width);
        // Built in place: a finished item copied in would be read back before its stores land.
        FlexItem& item =
            line.items.emplace_back(FlexItem{.element = child,
                                             .margin = margin,
                                             .mainMargins = row ? margin.Horizontal() : margin.Vertical(),
                                             .crossMargins = row ? margin.Vertical() : margin.Horizontal(),
                                             .grow = cs.flexGrow,
                                             .shrink = cs.flexShrink,
                                             .align = cs.alignSelf == Align::Auto ? style.alignItems : cs.alignSelf});
        // The item must already hold its margins, because FlexBase subtracts them from the width
        // it measures with.
        item.base = FlexBase(*child, line, item);
    }
    return line;
}

float LayoutEngine::FlexBase(Element& child, const FlexLine& line, const FlexItem& item) {
    const auto& cs = child.ResolvedStyle();
    // A definite basis wins over the width or height, and either one avoids measuring the content.
    if (auto basis = Definite(cs.flexBasis, line.mainSize)) {
        return *basis;
    }
    if (auto fixed = Definite(line.row ? cs.width : cs.height, line.mainSize)) {
        return *fixed;
    }
    const float innerWidth = line.inner.width;
    if (line.row) {
        return Measure(child, std::max(0.0f, innerWidth - item.mainMargins)).width;
    }
    // A box that does not stretch takes its content's width, which wraps the same way.
    const auto fixedWidth = Definite(cs.width, innerWidth);
    return Measure(child, fixedWidth ? *fixedWidth : std::max(0.0f, innerWidth - item.crossMargins)).height;
}

void LayoutEngine::ResolveFlexibleLengths(FlexLine& line) {
    float used = 0;
    float grow = 0;
    float scaledShrink = 0;
    for (const auto& item : line.items) {
        // Margins use up space but do not flex; only the base size grows or shrinks.
        used += item.base + item.mainMargins;
        grow += item.grow;
        scaledShrink += item.shrink * item.base;
    }
    const float free = line.mainSize - used;
    for (auto& item : line.items) {
        item.main = item.base;
        if (free > 0 && grow > 0) {
            // With 100 free, items with grow 1 and 3 gain 25 and 75.
            item.main += free * item.grow / grow;
        } else if (free < 0 && scaledShrink > 0) {
            // Shrinking is weighted by base size, so large items give up more. Bases of 50 and 100
            // with shrink 1 in a line of 120 are 30 over, and end at 40 and 80.
            item.main = std::max(0.0f, item.base + free * item.shrink * item.base / scaledShrink);
        }
    }
}

LayoutEngine::MainAxisSpacing LayoutEngine::JustifyContent(const FlexLine& line, Justify justify) {
    // Ends up negative when the items overflow the line.
    float remaining = line.mainSize;
    for (const auto& item : line.items) {
        remaining -= item.main + item.mainMargins;
    }
    const auto count = static_cast<float>(line.items.size());
    switch (justify) {
        case Justify::FlexStart: return {};
        // An overflow is split evenly: a remainder of -20 starts the first item at -10.
        case Justify::Center: return {remaining / 2, 0};
        case Justify::FlexEnd: return {remaining, 0};
        // Three items with 40 left get gaps of 20. A single item has no gap to fill, and an
        // overflowing line starts at the front.
        case Justify::SpaceBetween: return {0, line.items.size() > 1 && remaining > 0 ? remaining / (count - 1) : 0};
        case Justify::SpaceAround: {
            // Each item has half a gap on either side, so four items with 40 left start at 5 and
            // stand 10 apart.
            const float gap = remaining > 0 && !line.items.empty() ? remaining / count : 0;
            return {gap / 2, gap};
        }
    }
    return {};
}

void LayoutEngine::PlaceItems(const FlexLine& line, MainAxisSpacing spacing) {
    const Rect& inner = line.inner;
    float position = spacing.start;
    for (const auto& item : line.items) {
        const float cross = CrossSize(line, item);
        float mainPosition = position + (line.row ? item.margin.left : item.margin.top);
        // Advances in forward order before any mirroring, so reversing one item does not disturb
        // the position of the next.
        position += item.main + item.mainMargins + spacing.gap;
        if (line.reverse) {
            // Mirrors the position within the line: in a main size of 200, an item of 50 at 0
            // lands at 150.
            mainPosition = line.mainSize - mainPosition - item.main;
        }
        const float crossStart = line.row ? item.margin.top : item.margin.left;
        const float crossEnd = line.row ? item.margin.bottom : item.margin.right;
        // Stretched and start-aligned items keep this position, just inside their leading margin.
        float crossPosition = crossStart;
        if (item.align == Align::Center) {
            // Centres the box together with its margins: a cross size of 100, a box of 40 and a
            // leading margin of 10 alone give 25 + 10 = 35.
            crossPosition = (line.crossSize - cross - item.crossMargins) / 2 + crossStart;
        } else if (item.align == Align::FlexEnd) {
            crossPosition = line.crossSize - cross - crossEnd;
        }
        const Rect rect = line.row ? Rect{inner.x + mainPosition, inner.y + crossPosition, item.main, cross}
                                   : Rect{inner.x + crossPosition, inner.y + mainPosition, cross, item.main};
        Place(*item.element, RelativelyOffset(rect, item.element->ResolvedStyle(), inner));
    }
}

float LayoutEngine::CrossSize(const FlexLine& line, const FlexItem& item) {
    Element& child = *item.element;
    const auto& cs = child.ResolvedStyle();
    // An explicit cross size wins over stretching.
    if (auto fixed = Definite(line.row ? cs.height : cs.width, line.crossSize)) {
        return *fixed;
    }
    if (item.align == Align::Stretch) {
        return std::max(0.0f, line.crossSize - item.crossMargins);
    }
    if (line.row) {
        // Measured at the flexed width and not the base width, because text may wrap differently
        // after growing or shrinking.
        return Measure(child, item.main).height;
    }
    return Measure(child, std::max(0.0f, line.crossSize - item.crossMargins)).width;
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
        // Two opposite offsets pin the width when none is given: left 10 and right 30 in a box of
        // 200 leave 160 without margins.
        width = std::max(0.0f, box.width - *left - *right - margin.Horizontal());
    } else {
        width = Measure(child, std::max(0.0f, box.width - margin.Horizontal())).width;
    }
    // The width must be settled first, since the height of wrapping content depends on it.
    float height;
    if (auto fixed = Definite(cs.height, box.height)) {
        height = *fixed;
    } else if (top && bottom) {
        height = std::max(0.0f, box.height - *top - *bottom - margin.Vertical());
    } else {
        height = Measure(child, width).height;
    }
    // When both offsets are given along with a width, left decides and right is ignored; with
    // neither, the box starts at the padding box's edge plus its margin. The vertical axis follows
    // the same order.
    const float x = left    ? box.x + *left + margin.left
                    : right ? box.x + box.width - *right - margin.right - width
                            : box.x + margin.left;
    const float y = top      ? box.y + *top + margin.top
                    : bottom ? box.y + box.height - *bottom - margin.bottom - height
                             : box.y + margin.top;
    Place(child, {x, y, width, height});
}

Size LayoutEngine::Measure(Element& element, float availableWidth) {
    // Lookup is by exact width, and infinity equals itself, so unbounded measurements are found
    // again too.
    MeasureCache& cache = element.Layout().measured;
    if (const Size* known = cache.Find(availableWidth)) {
        return *known;
    }
    const auto& style = element.ResolvedStyle();
    const Edges border = Border(style);
    const Edges padding = Padding(style, availableWidth);
    const float frameWidth = border.Horizontal() + padding.Horizontal();
    const float frameHeight = border.Vertical() + padding.Vertical();
    const float innerWidth = std::isfinite(availableWidth) ? std::max(0.0f, availableWidth - frameWidth)
                                                           : kUnbounded;  // NOLINT(bugprone-narrowing-conversions)
    // The content sees the width without the frame, which is added back afterwards: 100 offered
    // with a frame of 20 gives the content 80, and content 50 wide makes a box of 70.
    const Size content = MeasureContent(element, innerWidth);
    const Size size{content.width + frameWidth, content.height + frameHeight};
    cache.Remember(availableWidth, size);
    return size;
}

Size LayoutEngine::MeasureContent(Element& element, float innerWidth) {
    const auto& style = element.ResolvedStyle();
    // Text comes first, then an intrinsic size; either one decides alone, and the children are
    // then not measured.
    if (const std::string* text = element.MeasuredText()) {
        // NOLINTNEXTLINE(bugprone-narrowing-conversions): a float constant, nothing narrows
        const float wrapWidth = style.whiteSpace == WhiteSpace::NoWrap ? kUnbounded : innerWidth;
        const TextLayout& layout = _fonts.Layout(*text, style.fontSize, wrapWidth);
        // Whole pixels, so that laying the text out again at the measured width never wraps it.
        return {std::ceil(layout.width), layout.height};
    }
    if (auto intrinsic = element.IntrinsicSize()) {
        return *intrinsic;
    }
    // Nothing can overflow an unbounded width, so that case falls through to the single-line sum
    // below.
    if (Wraps(style) && std::isfinite(innerWidth)) {
        return MeasureWrapped(element, innerWidth);
    }
    const bool row = IsRow(style.flexDirection);
    Size total;
    for (const auto& child : element.HierarchyChildren()) {
        if (!InFlow(*child)) {
            continue;
        }
        const Edges margin = Margin(child->ResolvedStyle(), innerWidth);
        const Size size = Preferred(*child, innerWidth, innerWidth - margin.Horizontal());
        // A row adds up widths and keeps the tallest child; a column adds up heights and keeps the
        // widest.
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
    for (const auto& child : element.HierarchyChildren()) {
        if (!InFlow(*child)) {
            continue;
        }
        const Size size = OuterSize(*child, innerWidth);
        // Must stay in step with the line breaks in LayoutFlow. Items of 60, 30 and 20 in 100 make
        // two lines, so the total is 90 wide and both line heights are added.
        if (lineStarted && line.width + size.width > innerWidth + kFitTolerance) {
            total.width = std::max(total.width, line.width);
            total.height += line.height;
            line = {};
        }
        line.width += size.width;
        line.height = std::max(line.height, size.height);
        lineStarted = true;
    }
    // The last line was not closed inside the loop; without children it adds zero.
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    return total;
}

Size LayoutEngine::Preferred(Element& child, float parentInnerWidth, float availableWidth) {
    const auto& cs = child.ResolvedStyle();
    const auto fixedWidth = Definite(cs.width, parentInnerWidth);
    // The unbounded base makes a percent height unknown, as the parent's height is not settled
    // while its content is being measured; the measured height is used instead.
    const auto fixedHeight = Definite(cs.height, kUnbounded);
    // A fixed width is also the width to measure with, so that text wraps where the box will
    // really end. The result leaves out the margins, which the callers add.
    const Size measured = Measure(child, fixedWidth ? *fixedWidth : std::max(0.0f, availableWidth));
    return {fixedWidth ? *fixedWidth : measured.width, fixedHeight ? *fixedHeight : measured.height};
}

}  // namespace Torvane::Engine::UI
