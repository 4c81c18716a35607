/*
 * Ties type names and attributes used in view files to the setters of the custom controls. Each
 * attribute pairs a name and a default with a function that passes the value on to the element.
 * Registration fills one shared registry, so it has to happen before a view that uses these names
 * is loaded.
 */
#include "src/ui/custom_controls/CustomControls.h"

#include "engine/ui/CustomElementRegistry.h"
#include "src/ui/custom_controls/AssetItem.h"
#include "src/ui/custom_controls/FeatureIconButton.h"
#include "src/ui/custom_controls/SafeArea.h"
#include "src/ui/custom_controls/SettleAssetItem.h"

namespace Torvane::UI::CustomControls {
namespace {

using Engine::UI::ElementAttribute;

// The attributes of an asset item, applied in this order.
template <class Item>
std::vector<ElementAttribute> AssetItemAttributes() {
    // Written against Item, so both asset item types share one list while each setter call gets
    // its own element type. Numbers arrive as double and are narrowed to the float that SetAmount
    // takes.
    return {
        ElementAttribute::Text<Item>("symbol", std::string(AssetItem::kDefaultSymbol),
                                     [](Item& item, const std::string& symbol) { item.SetIcon(symbol); }),
        ElementAttribute::Number<Item>("amount", 0,
                                       [](Item& item, double amount) { item.SetAmount(static_cast<float>(amount)); }),
    };
}

}  // namespace

void RegisterCustomControls() {
    auto& registry = Engine::UI::CustomElementRegistry::Instance();
    registry.Register<AssetItem>(std::string(AssetItem::kTypeName), AssetItemAttributes<AssetItem>());
    registry.Register<SettleAssetItem>(std::string(SettleAssetItem::kTypeName), AssetItemAttributes<SettleAssetItem>());
    using Button = FeatureIconButton;
    // The heart beat defaults to true here but is off in a newly constructed button, so a button
    // made in code stays still until SetupHeartBeat(true) is called.
    registry.Register<Button>(
        std::string(Button::kTypeName),
        {
            ElementAttribute::Text<Button>("icon", "luck", [](Button& b, const std::string& v) { b.SetIcon(v); }),
            ElementAttribute::Text<Button>("title", "Title", [](Button& b, const std::string& v) { b.SetTitle(v); }),
            ElementAttribute::Flag<Button>("show", false, [](Button& b, bool v) { b.SetNotify(v); }),
            ElementAttribute::Flag<Button>("heartBeat", true, [](Button& b, bool v) { b.SetupHeartBeat(v); }),
        });
    registry.Register<SafeArea>(std::string(SafeArea::kTypeName));
}

}  // namespace Torvane::UI::CustomControls
