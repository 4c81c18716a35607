#pragma once

#include "src/ui/custom_controls/TemplateControl.h"

#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A token's icon with an amount. View files may hold it with the attributes "symbol" (default
// btc) and "amount" (default 0).
class AssetItem : public TemplateControl {
public:
    static constexpr std::string_view kTypeName = "AssetItem";
    static constexpr std::string_view kDefaultSymbol = "btc";

    AssetItem();
    AssetItem(const std::string& symbol, float amount);

    // Adds "bg-img-token-" followed by the symbol to "AssetIcon"; earlier icon classes stay.
    void SetIcon(const std::string& icon);
    // At most 6 decimals, trailing zeros and a bare point dropped.
    void SetAmount(float amount);

    const std::string& Symbol() const { return _symbol; }
    float Amount() const { return _amount; }

protected:
    // For the items drawn by another template with the same parts.
    AssetItem(std::string_view type, std::string_view templateKey);

private:
    std::string _symbol;
    float _amount = 0;
};

}  // namespace Torvane::UI::CustomControls
