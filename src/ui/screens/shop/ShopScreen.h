#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/Equipment.h"
#include "src/model/PlayerData.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/frame/ScreenFrame.h"
#include "src/ui/screens/shop/ShopGunItem.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The gun shop: every gun the server offers as a card, the player's diamonds in the title bar.
// A tap equips a gun the player may use, or asks to buy one for sale; every purchase, equip and
// end of a holding reloads the diamonds and the list. Tutorial stage 5 switches to gun 2, and
// closing the shop moves the tutorial on.
class ShopScreen : public ScreenFrame {
public:
    static constexpr std::string_view kViewKey = "ShopScreen";
    static constexpr int kTutorialStage = 5;
    static constexpr std::int32_t kTutorialGun = 2;
    static constexpr double kTutorialDelaySeconds = 0.5;

    // Reloads the player's diamonds and the gun list, side by side.
    void LoadData() override;
    // Equips the gun, or offers to buy it when it is for sale.
    void SwitchEquipment(std::int32_t equipmentId);

protected:
    void LoadTemplates() override;
    void RegisterActions() override;
    void SubscribeData() override;
    void PrepareView() override;
    void RegisterTutorial() override;

private:
    void SetPlayerData(const Model::PlayerData& player);
    Engine::Task<void> LoadPlayerData();
    Engine::Task<void> LoadEquipmentShop();
    void RenderEquipments();
    void Clear();

    void OfferPurchase(const Model::Equipment& gun);
    Engine::Task<void> Purchase(std::int32_t equipmentId, std::shared_ptr<CustomControls::Alert> confirmation);
    void Equip(std::int32_t equipmentId);
    Engine::Task<void> EquipAndReload(std::int32_t equipmentId);

    std::shared_ptr<const Engine::UI::ViewTemplate> _itemTemplate;
    std::vector<Model::Equipment> _equipments;
    std::vector<std::shared_ptr<ShopGunItem>> _items;
};

}  // namespace Torvane::UI
