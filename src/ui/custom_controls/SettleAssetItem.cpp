/*
 * The filling constructor delegates to the default one, so the item is built before SetIcon and
 * SetAmount run.
 */
#include "src/ui/custom_controls/SettleAssetItem.h"

namespace Torvane::UI::CustomControls {

SettleAssetItem::SettleAssetItem() : AssetItem(kTypeName, "SettleAssetItem") {}

SettleAssetItem::SettleAssetItem(const std::string& symbol, float amount) : SettleAssetItem() {
    SetIcon(symbol);
    SetAmount(amount);
}

}  // namespace Torvane::UI::CustomControls
