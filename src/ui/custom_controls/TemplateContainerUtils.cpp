/*
 * Turns a symbol into a style class and writes amounts into an element's named labels. Both fill
 * methods add the icon class first and look up the labels afterwards, so a missing label throws
 * with the class already added.
 */
#include "src/ui/custom_controls/TemplateContainerUtils.h"

#include "engine/ui/Label.h"

#include <map>
#include <stdexcept>

namespace Torvane::UI::CustomControls {
namespace {

using Engine::UI::Element;
using Engine::UI::Label;

// Built on the first call and kept until the process ends, so the returned reference stays valid.
// The transparent std::less<> lets IconClass search by string_view without making a std::string.
const std::map<std::string, std::string, std::less<>>& IconClasses() {
    static const std::map<std::string, std::string, std::less<>> kIconClass = {
        {"coin", "img-coin"},          {"diamond", "img-diamond"},
        {"ticket", "img-ticket"},      {"member", "child-team-member-count"},
        {"tokens", "img-icon-tokens"}, {"damage", "img-icon-damage"},
        {"rate", "img-icon-rate"},
    };
    return kIconClass;
}

template <class T = Element>
T& Named(const Element& element, std::string_view name) {
    auto found = element.Q<T>(name);
    if (!found) {
        throw std::runtime_error("the icon-and-amount element '" + element.Name() + "' has no " +
                                 std::string(T::kTypeName) + " named '" + std::string(name) + "'");
    }
    return *found;
}

void AddIconClass(Element& element, std::string_view symbol) {
    if (!symbol.empty()) {
        element.AddToClassList(TemplateContainerUtils::IconClass(symbol));
    }
}

}  // namespace

std::string TemplateContainerUtils::IconClass(std::string_view symbol) {
    const auto& classes = IconClasses();
    // The match is exact, case included: "coin" gives "img-coin", but "Coin" falls through and
    // gives "child-img-token-Coin".
    if (const auto found = classes.find(symbol); found != classes.end()) {
        return found->second;
    }
    return "child-img-token-" + std::string(symbol);
}

void TemplateContainerUtils::ChangeIconTokenValue(Element& element, std::string_view symbol, const std::string& amount,
                                                  const std::string& unit) {
    AddIconClass(element, symbol);
    Named<Label>(element, "DataValue").SetText(amount);
    Named<Label>(element, "unit").SetText(unit);
}

void TemplateContainerUtils::ChangeItemFunc(Element& element, std::string_view symbol,
                                            const std::optional<std::string>& amount) {
    AddIconClass(element, symbol);
    auto& value = Named<Label>(element, "DataValue");
    // An empty string counts as no amount. Returning here leaves "flag" without a lookup, so an
    // element that lacks it throws only when an amount is given.
    if (!amount || amount->empty()) {
        value.Hide();
        return;
    }
    value.SetText(*amount);
    Named(element, "flag").Hide();
}

}  // namespace Torvane::UI::CustomControls
