/*
 * Holds the table that leads from an element name in a view file to a factory and a list of
 * attributes. The built-in controls are entered when the single registry is first asked for; later
 * registrations go into the same map and can replace them. Find gives the type, and Parse turns an
 * attribute's text into the typed value that the attribute's apply function takes.
 */
#include "engine/ui/CustomElementRegistry.h"

#include "engine/core/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace Torvane::Engine::UI {
namespace {

// Cuts at commas and drops empty parts, so "A,,B," gives A and B, and an empty text gives no
// choices. Spaces stay: "A, B" gives "A" and " B".
std::vector<std::string> SplitChoices(const std::string& text) {
    std::vector<std::string> choices;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        if (end > start) {
            choices.push_back(text.substr(start, end - start));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return choices;
}

// Text other than the two names, even a misspelt or lower-case one, means vertical scrolling and
// raises no error.
ScrollViewMode ModeOf(const std::string& text) {
    if (text == "Horizontal") {
        return ScrollViewMode::Horizontal;
    }
    if (text == "VerticalAndHorizontal") {
        return ScrollViewMode::VerticalAndHorizontal;
    }
    return ScrollViewMode::Vertical;
}

}  // namespace

const ElementAttribute* ElementType::FindAttribute(std::string_view attributeName) const {
    for (const auto& attribute : attributes) {
        if (attribute.name == attributeName) {
            return &attribute;
        }
    }
    return nullptr;
}

CustomElementRegistry& CustomElementRegistry::Instance() {
    static CustomElementRegistry registry;
    return registry;
}

// None of the built-in attributes has a default, so one that a file leaves out keeps what the
// element's constructor set.
CustomElementRegistry::CustomElementRegistry() {
    using A = ElementAttribute;
    Register<Element>(std::string(Element::kTypeName));
    Register<Label>(std::string(Label::kTypeName),
                    {A::Text<Label>("text", std::nullopt, [](Label& e, const std::string& v) { e.SetText(v); })});
    Register<Button>(std::string(Button::kTypeName),
                     {A::Text<Button>("text", std::nullopt, [](Button& e, const std::string& v) { e.SetText(v); })});
    Register<Image>(std::string(Image::kTypeName),
                    {A::Text<Image>("sprite", std::nullopt, [](Image& e, const std::string& v) { e.SetSprite(v); })});
    Register<Toggle>(std::string(Toggle::kTypeName),
                     {A::Text<Toggle>("text", std::nullopt, [](Toggle& e, const std::string& v) { e.SetText(v); }),
                      A::Flag<Toggle>("value", std::nullopt, [](Toggle& e, bool v) { e.SetValueWithoutNotify(v); })});
    Register<TextField>(std::string(TextField::kTypeName),
                        {A::Text<TextField>("value", std::nullopt,
                                            [](TextField& e, const std::string& v) { e.SetValueWithoutNotify(v); })});
    // The order matters: choices comes before value, so the choices are in place when the value is
    // set.
    Register<DropdownField>(
        std::string(DropdownField::kTypeName),
        {A::Text<DropdownField>("choices", std::nullopt,
                                [](DropdownField& e, const std::string& v) { e.SetChoices(SplitChoices(v)); }),
         A::Text<DropdownField>("value", std::nullopt,
                                [](DropdownField& e, const std::string& v) { e.SetValueWithoutNotify(v); })});
    // Each end of the range is set together with the other end's current value, and value follows
    // last. A file with low 10 and high 50 leads to SetRange(10, old high) and then SetRange(10,
    // 50).
    Register<ProgressBar>(
        std::string(ProgressBar::kTypeName),
        {A::Text<ProgressBar>("title", std::nullopt, [](ProgressBar& e, const std::string& v) { e.SetTitle(v); }),
         A::Number<ProgressBar>("low-value", std::nullopt,
                                [](ProgressBar& e, double v) { e.SetRange(static_cast<float>(v), e.HighValue()); }),
         A::Number<ProgressBar>("high-value", std::nullopt,
                                [](ProgressBar& e, double v) { e.SetRange(e.LowValue(), static_cast<float>(v)); }),
         A::Number<ProgressBar>("value", std::nullopt,
                                [](ProgressBar& e, double v) { e.SetValueWithoutNotify(static_cast<float>(v)); })});
    Register<ScrollView>(
        std::string(ScrollView::kTypeName),
        {A::Text<ScrollView>("mode", std::nullopt, [](ScrollView& e, const std::string& v) { e.SetMode(ModeOf(v)); })});
}

void CustomElementRegistry::Register(ElementType type) {
    // The key is a copy, so the stored type still has its own name after the move.
    auto name = type.name;
    _types.insert_or_assign(std::move(name), std::move(type));
}

const ElementType* CustomElementRegistry::Find(std::string_view name) const {
    auto found = _types.find(name);
    return found == _types.end() ? nullptr : &found->second;
}

// The outer variant tells success from failure, and both sides can hold a string. Text must
// therefore be wrapped in AttributeValue, as a bare string would count as the explanation of a
// failure. The kind also has to match the type that apply reads with std::get.
std::variant<AttributeValue, std::string> CustomElementRegistry::Parse(const ElementAttribute& attribute,
                                                                       std::string_view text) {
    switch (attribute.kind) {
        case AttributeKind::Text: return AttributeValue(std::string(text));
        case AttributeKind::Number: {
            const auto value = ParseNumber<double>(text);
            // Infinity and NaN are refused like text that does not parse, so only finite numbers
            // leave here.
            if (!value || !std::isfinite(*value)) {
                return "expected a number for " + attribute.name + " but found '" + std::string(text) + "'";
            }
            return AttributeValue(*value);
        }
        case AttributeKind::Flag:
            if (text == "true") {
                return AttributeValue(true);
            }
            if (text == "false") {
                return AttributeValue(false);
            }
            return "expected true or false for " + attribute.name + " but found '" + std::string(text) + "'";
    }
    return std::string("unknown attribute kind");
}

}  // namespace Torvane::Engine::UI
