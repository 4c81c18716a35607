/*
 * Moves style values between the typed fields of a ComputedStyle and the one variant type
 * StyleValue, so that code holding only a property id can read or write a field. Get and Set
 * mirror each other: what Get returns for a property is what Set accepts for it, with enums
 * crossing as a Keyword that carries their number. InheritFrom has to run before an element's own
 * rules are set, because it overwrites whatever is there.
 */
#include "engine/ui/ComputedStyle.h"

namespace Torvane::Engine::UI {

using P = StyleProperty;

// A case must give the same variant alternative that Set reads back with std::get, or a Get
// followed by a Set throws std::bad_variant_access. Without a default label, a compiler with
// switch warnings on can point out a property added to the enum but not here.
StyleValue ComputedStyle::Get(StyleProperty property) const {
    switch (property) {
        // Only the enum's number goes out, in one byte, so an enumerator must fit in 0 to 255 and
        // the property id alone tells which enum it belongs to.
        case P::Display: return Keyword{static_cast<std::uint8_t>(display)};
        case P::Position: return Keyword{static_cast<std::uint8_t>(position)};
        case P::Visibility: return Keyword{static_cast<std::uint8_t>(visibility)};
        case P::Overflow: return Keyword{static_cast<std::uint8_t>(overflow)};
        case P::PickingMode: return Keyword{static_cast<std::uint8_t>(pickingMode)};
        case P::Left: return left;
        case P::Top: return top;
        case P::Right: return right;
        case P::Bottom: return bottom;
        case P::Width: return width;
        case P::Height: return height;
        case P::FlexGrow: return flexGrow;
        case P::FlexShrink: return flexShrink;
        case P::FlexBasis: return flexBasis;
        case P::FlexDirection: return Keyword{static_cast<std::uint8_t>(flexDirection)};
        case P::FlexWrap: return Keyword{static_cast<std::uint8_t>(flexWrap)};
        case P::JustifyContent: return Keyword{static_cast<std::uint8_t>(justifyContent)};
        case P::AlignItems: return Keyword{static_cast<std::uint8_t>(alignItems)};
        case P::AlignSelf: return Keyword{static_cast<std::uint8_t>(alignSelf)};
        // Index 0 is left and index 3 is bottom, unlike the top-first order of the CSS shorthands;
        // padding and borderWidth use the same order.
        case P::MarginLeft: return margin[0];
        case P::MarginTop: return margin[1];
        case P::MarginRight: return margin[2];
        case P::MarginBottom: return margin[3];
        case P::PaddingLeft: return padding[0];
        case P::PaddingTop: return padding[1];
        case P::PaddingRight: return padding[2];
        case P::PaddingBottom: return padding[3];
        case P::BorderLeftWidth: return borderWidth[0];
        case P::BorderTopWidth: return borderWidth[1];
        case P::BorderRightWidth: return borderWidth[2];
        case P::BorderBottomWidth: return borderWidth[3];
        case P::BorderColor: return borderColor;
        case P::BorderRadius: return borderRadius;
        case P::BackgroundColor: return backgroundColor;
        case P::BackgroundImage: return backgroundImage;
        case P::Color: return color;
        case P::FontSize: return fontSize;
        case P::TextAlign: return Keyword{static_cast<std::uint8_t>(textAlign)};
        case P::WhiteSpace: return Keyword{static_cast<std::uint8_t>(whiteSpace)};
        case P::Opacity: return opacity;
        case P::Rotate: return rotate;
        case P::Scale: return scale;
        case P::Translate: return translate;
        case P::TransitionProperty: return transitionProperty;
        case P::TransitionDuration: return transitionDuration;
        case P::TransitionTimingFunction: return transitionTimingFunction;
        case P::TransitionDelay: return transitionDelay;
    }
    // Reached only by an id that matches no case, such as a stray number cast to StyleProperty.
    return Keyword{};
}

// Values are not converted: a float given for Left throws std::bad_variant_access and leaves the
// field as it was. An id without a case changes nothing. Only the field is written, so marking an
// element dirty is up to the caller.
void ComputedStyle::Set(StyleProperty property, const StyleValue& value) {
    switch (property) {
        // Keyword properties share one alternative and the number is cast without a range check,
        // so the value must be made for this same property: a number meant for Position would be
        // taken as the Display with that number.
        case P::Display: display = static_cast<Display>(std::get<Keyword>(value).value); break;
        case P::Position: position = static_cast<Position>(std::get<Keyword>(value).value); break;
        case P::Visibility: visibility = static_cast<Visibility>(std::get<Keyword>(value).value); break;
        case P::Overflow: overflow = static_cast<Overflow>(std::get<Keyword>(value).value); break;
        case P::PickingMode: pickingMode = static_cast<PickingMode>(std::get<Keyword>(value).value); break;
        case P::Left: left = std::get<Length>(value); break;
        case P::Top: top = std::get<Length>(value); break;
        case P::Right: right = std::get<Length>(value); break;
        case P::Bottom: bottom = std::get<Length>(value); break;
        case P::Width: width = std::get<Length>(value); break;
        case P::Height: height = std::get<Length>(value); break;
        case P::FlexGrow: flexGrow = std::get<float>(value); break;
        case P::FlexShrink: flexShrink = std::get<float>(value); break;
        case P::FlexBasis: flexBasis = std::get<Length>(value); break;
        case P::FlexDirection: flexDirection = static_cast<FlexDirection>(std::get<Keyword>(value).value); break;
        case P::FlexWrap: flexWrap = static_cast<FlexWrap>(std::get<Keyword>(value).value); break;
        case P::JustifyContent: justifyContent = static_cast<Justify>(std::get<Keyword>(value).value); break;
        case P::AlignItems: alignItems = static_cast<Align>(std::get<Keyword>(value).value); break;
        case P::AlignSelf: alignSelf = static_cast<Align>(std::get<Keyword>(value).value); break;
        case P::MarginLeft: margin[0] = std::get<Length>(value); break;
        case P::MarginTop: margin[1] = std::get<Length>(value); break;
        case P::MarginRight: margin[2] = std::get<Length>(value); break;
        case P::MarginBottom: margin[3] = std::get<Length>(value); break;
        case P::PaddingLeft: padding[0] = std::get<Length>(value); break;
        case P::PaddingTop: padding[1] = std::get<Length>(value); break;
        case P::PaddingRight: padding[2] = std::get<Length>(value); break;
        case P::PaddingBottom: padding[3] = std::get<Length>(value); break;
        case P::BorderLeftWidth: borderWidth[0] = std::get<float>(value); break;
        case P::BorderTopWidth: borderWidth[1] = std::get<float>(value); break;
        case P::BorderRightWidth: borderWidth[2] = std::get<float>(value); break;
        case P::BorderBottomWidth: borderWidth[3] = std::get<float>(value); break;
        case P::BorderColor: borderColor = std::get<Color>(value); break;
        case P::BorderRadius: borderRadius = std::get<float>(value); break;
        case P::BackgroundColor: backgroundColor = std::get<Color>(value); break;
        case P::BackgroundImage: backgroundImage = std::get<BackgroundImage>(value); break;
        case P::Color: color = std::get<Color>(value); break;
        case P::FontSize: fontSize = std::get<float>(value); break;
        case P::TextAlign: textAlign = static_cast<TextAlign>(std::get<Keyword>(value).value); break;
        case P::WhiteSpace: whiteSpace = static_cast<WhiteSpace>(std::get<Keyword>(value).value); break;
        case P::Opacity: opacity = std::get<float>(value); break;
        case P::Rotate: rotate = std::get<float>(value); break;
        case P::Scale: scale = std::get<Scale>(value); break;
        case P::Translate: translate = std::get<Translate>(value); break;
        // A list replaces the former one completely. The four transition lists are set one by one
        // and their lengths are not compared here, so there may be two targets and one duration.
        case P::TransitionProperty: transitionProperty = std::get<std::vector<TransitionTarget>>(value); break;
        case P::TransitionDuration: transitionDuration = std::get<std::vector<float>>(value); break;
        case P::TransitionTimingFunction:
            transitionTimingFunction = std::get<std::vector<TimingFunction>>(value);
            break;
        case P::TransitionDelay: transitionDelay = std::get<std::vector<float>>(value); break;
    }
}

// The parent must be resolved first, since values are copied as they stand: a parent at font size
// 20 gives its child 20. A property added here also needs the inherited flag that Element reads
// through PropertyInfo, or an inline change on the parent would not mark its descendants for
// restyling.
void ComputedStyle::InheritFrom(const ComputedStyle& parent) {
    // As visibility comes down from the parent, Element::IsVisibleInPanel needs only the element's
    // own value, and a child can still be set visible inside a hidden parent.
    visibility = parent.visibility;
    color = parent.color;
    fontSize = parent.fontSize;
    textAlign = parent.textAlign;
    whiteSpace = parent.whiteSpace;
}

}  // namespace Torvane::Engine::UI
