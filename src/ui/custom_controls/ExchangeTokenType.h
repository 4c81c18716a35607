#pragma once

#include "src/ui/custom_controls/TemplateControl.h"

#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A selectable token tile of the exchange screen: the token's icon, an amount and a unit.
class ExchangeTokenType : public TemplateControl {
public:
    static constexpr std::string_view kTypeName = "ExchangeTokenType";
    static constexpr std::string_view kActiveClass = "exchange-type-active";

    ExchangeTokenType();
    ExchangeTokenType(const std::string& symbol, float amount, const std::string& unit, bool active);

    // Adds "child-img-token-" followed by the symbol to "TokenExchange".
    void SetSymbol(const std::string& symbol);
    // The amount in the shortest decimal text that reads back as the same float.
    void SetAmount(float amount);
    void SetUint(const std::string& unit);
    void SetActive(bool active);

    const std::string& Symbol() const { return _symbol; }
    float Amount() const { return _amount; }
    bool IsActive() const { return _active; }

private:
    std::string _symbol;
    float _amount = 0;
    std::string _unit;
    bool _active = false;
};

}  // namespace Torvane::UI::CustomControls
