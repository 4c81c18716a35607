/*
 * Fills a token tile's template with a symbol, an amount and a unit, and marks the tile as active
 * through a style class. Each setter stores its value and updates the matching part at once, so
 * the setters can be called in any order after construction.
 */
#include "src/ui/custom_controls/ExchangeTokenType.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "src/utils/TextFormat.h"

namespace Torvane::UI::CustomControls {
namespace {

// Joins the class names with single spaces for the log: "a" and "b" give "a b", and no classes
// give an empty text.
std::string ClassListText(const Engine::UI::Element& element) {
    std::string text;
    for (const auto& name : element.ClassList()) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

}  // namespace

ExchangeTokenType::ExchangeTokenType() : TemplateControl(kTypeName, "ExchangeTokenType") {}

ExchangeTokenType::ExchangeTokenType(const std::string& symbol, float amount, const std::string& unit, bool active)
    : ExchangeTokenType() {
    SetSymbol(symbol);
    SetAmount(amount);
    SetUint(unit);
    SetActive(active);
}

void ExchangeTokenType::SetSymbol(const std::string& symbol) {
    _symbol = symbol;
    Part("TokenExchange")->AddToClassList("child-img-token-" + symbol);
}

void ExchangeTokenType::SetAmount(float amount) {
    _amount = amount;
    // Display only; _amount keeps the float itself.
    Part<Engine::UI::Label>("DataValue")->SetText(Utils::TextFormat::Shortest(amount));
}

void ExchangeTokenType::SetUint(const std::string& unit) {
    _unit = unit;
    Part<Engine::UI::Label>("unit")->SetText(unit);
}

void ExchangeTokenType::SetActive(bool active) {
    _active = active;
    auto& tile = *TemplateInstance();
    Engine::Log::Info("el Class list before: " + ClassListText(tile));
    // The class goes on the template's instance, not on this control, and passing false removes
    // it.
    tile.EnableInClassList(kActiveClass, active);
    Engine::Log::Info("el Class list after: " + ClassListText(tile));
}

}  // namespace Torvane::UI::CustomControls
