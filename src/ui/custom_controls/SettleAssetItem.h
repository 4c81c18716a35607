#pragma once

#include "src/ui/custom_controls/AssetItem.h"

#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// One token amount of the settlement dialog: an asset item in the dialog's own look. View files
// may hold it with the same attributes as AssetItem.
class SettleAssetItem : public AssetItem {
public:
    static constexpr std::string_view kTypeName = "SettleAssetItem";

    SettleAssetItem();
    SettleAssetItem(const std::string& symbol, float amount);
};

}  // namespace Torvane::UI::CustomControls
