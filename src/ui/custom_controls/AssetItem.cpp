/*
 * Shows a token icon and an amount by writing to the named parts of a template. The setters also
 * store what they were given, so the getters return the raw values, not the displayed text.
 */
#include "src/ui/custom_controls/AssetItem.h"

#include "engine/ui/Label.h"
#include "src/utils/Utils.h"

namespace Torvane::UI::CustomControls {

AssetItem::AssetItem() : AssetItem(kTypeName, "AssetItem") {}

// Delegates first, so the template's parts exist before the setters look them up.
AssetItem::AssetItem(const std::string& symbol, float amount) : AssetItem() {
    SetIcon(symbol);
    SetAmount(amount);
}

AssetItem::AssetItem(std::string_view type, std::string_view templateKey) : TemplateControl(type, templateKey) {}

void AssetItem::SetIcon(const std::string& icon) {
    _symbol = icon;
    Part("AssetIcon")->AddToClassList("bg-img-token-" + icon);
}

void AssetItem::SetAmount(float amount) {
    _amount = amount;
    Part<Engine::UI::Label>("AssetValue")->SetText(Utils::Utils::FormatFloat(amount, 6));
}

}  // namespace Torvane::UI::CustomControls
