/*
 * Holds the properties set directly on one element and tells its owner which property changed. The
 * typed setters wrap their argument as a StyleValue and go through Set, so comparison and
 * notification happen in one place. Find and Values read the same list without notifying. A
 * property that is absent from the list has no inline value.
 */
#pragma once

#include "engine/ui/StyleProperty.h"
#include "engine/ui/StyleTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Torvane::Engine::UI {

// The style an element sets on itself (the file's style attribute or code); it wins over every
// style sheet rule. Clearing a property hands it back to the sheets.
class InlineStyle {
public:
    // The callback must hold a callable target: Set and Clear invoke it without checking, and an
    // empty std::function throws when called.
    explicit InlineStyle(std::function<void(StyleProperty)> changed) : _changed(std::move(changed)) {}

    void Set(StyleProperty property, StyleValue value);
    void Clear(StyleProperty property);
    // Gives null when the property has no inline value. The pointer leads into the vector, so a
    // later Set or Clear can invalidate it; don't keep it across changes.
    const StyleValue* Find(StyleProperty property) const;
    const std::vector<std::pair<StyleProperty, StyleValue>>& Values() const { return _values; }

    // A Keyword carries just the enum's number as a byte, so the property it is stored under tells
    // which enum to read it back as.
    void SetDisplay(Display display) { Set(StyleProperty::Display, Keyword{static_cast<std::uint8_t>(display)}); }
    void SetPosition(Position position) { Set(StyleProperty::Position, Keyword{static_cast<std::uint8_t>(position)}); }
    void SetVisibility(Visibility visibility) {
        Set(StyleProperty::Visibility, Keyword{static_cast<std::uint8_t>(visibility)});
    }
    void SetPickingMode(PickingMode mode) { Set(StyleProperty::PickingMode, Keyword{static_cast<std::uint8_t>(mode)}); }
    void SetLeft(Length left) { Set(StyleProperty::Left, left); }
    void SetTop(Length top) { Set(StyleProperty::Top, top); }
    void SetWidth(Length width) { Set(StyleProperty::Width, width); }
    void SetHeight(Length height) { Set(StyleProperty::Height, height); }
    void SetFlexGrow(float grow) { Set(StyleProperty::FlexGrow, grow); }
    void SetFlexShrink(float shrink) { Set(StyleProperty::FlexShrink, shrink); }
    void SetFlexDirection(FlexDirection direction) {
        Set(StyleProperty::FlexDirection, Keyword{static_cast<std::uint8_t>(direction)});
    }
    void SetPaddingLeft(Length padding) { Set(StyleProperty::PaddingLeft, padding); }
    void SetPaddingRight(Length padding) { Set(StyleProperty::PaddingRight, padding); }
    void SetBackgroundColor(Color color) { Set(StyleProperty::BackgroundColor, color); }
    void SetBackgroundImage(BackgroundImage image) { Set(StyleProperty::BackgroundImage, std::move(image)); }
    void SetColor(Color color) { Set(StyleProperty::Color, color); }
    void SetFontSize(float size) { Set(StyleProperty::FontSize, size); }
    void SetOpacity(float opacity) { Set(StyleProperty::Opacity, opacity); }
    void SetRotate(float degrees) { Set(StyleProperty::Rotate, degrees); }
    void SetScale(Scale scale) { Set(StyleProperty::Scale, scale); }

private:
    std::function<void(StyleProperty)> _changed;
    // Holds at most one entry per property, because Set overwrites an existing entry before it
    // would append one.
    std::vector<std::pair<StyleProperty, StyleValue>> _values;
};

}  // namespace Torvane::Engine::UI
