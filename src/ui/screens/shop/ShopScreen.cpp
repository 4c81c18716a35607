/*
 * Sells and equips guns. LoadData requests the player and the gun list; the list is kept in
 * _equipments, and RenderEquipments builds a ShopGunItem for each gun, held in _items beside its
 * element in the container. Card taps and the tutorial's stage lead to the same two methods,
 * OfferPurchase and Equip. A confirmed purchase, an equip and a holding that runs out all end in
 * LoadData, and each load of the list also moves the tutorial on after a delay.
 */
#include "src/ui/screens/shop/ShopScreen.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/utils/Utils.h"

#include <algorithm>
#include <string>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using CustomControls::TutorialManger;
using Data::DataManager;
using Data::HttpApi;
using Engine::Log;

namespace {

constexpr float kAlertMaskAlpha = 50;

}  // namespace

void ShopScreen::LoadTemplates() { _itemTemplate = LoadTemplate("GunItem"); }

void ShopScreen::RegisterActions() {
    // Runs after the frame's own close action: the tutorial moves on from the shop that has gone,
    // to stage 6 on the home page once stage 5 is done.
    OnClick("goBack", [] { TutorialManger::Instance().NextStage(); });
}

void ShopScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnPlayerDataChanged,
                [this](const Model::PlayerData& player) { SetPlayerData(player); });
}

void ShopScreen::PrepareView() {
    // Old cards are dropped and a player record already held is shown, both ahead of the server's
    // answers.
    Clear();
    if (const auto& player = DataManager::Instance().PlayerData.Get()) {
        SetPlayerData(*player);
    }
}

void ShopScreen::RegisterTutorial() {
    // The action looks the gun up in _equipments, so it finds it only once a list has been loaded.
    RegisterTutorialStage(kTutorialStage, [this] { SwitchEquipment(kTutorialGun); });
}

void ShopScreen::LoadData() {
    Launch(LoadPlayerData());
    Launch(LoadEquipmentShop());
}

void ShopScreen::SetPlayerData(const Model::PlayerData& player) {
    SetTitleBarValue(std::to_string(player.Asset.Diamonds));
}

Engine::Task<void> ShopScreen::LoadPlayerData() { co_await HttpApi::PlayerInfo(Root()); }

Engine::Task<void> ShopScreen::LoadEquipmentShop() {
    auto equipments = co_await HttpApi::EquipmentShop(Root());
    // A failed answer keeps the old list, which is drawn again below with the states worked out
    // for the present time.
    if (equipments) {
        _equipments = std::move(*equipments);
    }
    RenderEquipments();
    // The tutorial moves on only after the cards have been drawn, and does so after a failed load
    // too.
    co_await Engine::Delay(kTutorialDelaySeconds);
    TutorialManger::Instance().NextStage();
}

void ShopScreen::RenderEquipments() {
    // An empty or failed answer leaves the cards already shown.
    if (_equipments.empty()) {
        return;
    }
    Clear();
    auto& container = *Root()->Q("group-container");
    for (const auto& gun : _equipments) {
        auto card = Localization::Instantiate(*_itemTemplate);
        auto item = ShopGunItem::Create(card, GetGameObject(), gun);
        container.Add(std::move(card));
        // The handlers keep copies of the gun or its id, because a later load replaces
        // _equipments.
        item->BuyBtnClick = [this, gun] { OfferPurchase(gun); };
        item->UseBtnClick = [this, id = gun.EquipmentId] { Equip(id); };
        item->CountDownEnd = [this] { LoadData(); };
        // The tap handler holds the item only weakly, so without this entry a card with no
        // countdown running would lose its item and ignore taps.
        _items.push_back(std::move(item));
    }
}

void ShopScreen::Clear() {
    // Elements and items are dropped together: cards left without their items would not react, and
    // items left without their cards would pile up with each reload.
    Root()->Q("group-container")->Clear();
    _items.clear();
}

void ShopScreen::SwitchEquipment(std::int32_t equipmentId) {
    const auto gun = std::find_if(_equipments.begin(), _equipments.end(), [equipmentId](const auto& equipment) {
        return equipment.EquipmentId == equipmentId;
    });
    // Without the gun in the list there is nothing to equip or buy, so the tutorial is moved on
    // instead of being held up.
    if (gun == _equipments.end()) {
        TutorialManger::Instance().NextStage();
        return;
    }
    if (gun->Equip != 0) {
        return;
    }
    // At time 100, ExpireAt 160 equips at once, as does a gun with Price 0; ExpireAt 40 with Price
    // 50 opens the purchase alert.
    if (Utils::Utils::GetTimestamp() < gun->ExpireAt || gun->Price == 0) {
        Equip(equipmentId);
    } else if (gun->Price > 0) {
        OfferPurchase(*gun);
    }
}

void ShopScreen::OfferPurchase(const Model::Equipment& gun) {
    Log::Info(" buy equipment " + std::to_string(gun.EquipmentId));
    PlayButtonSound();
    // One confirmation buys once: taps that come while the purchase is on its way are ignored.
    auto purchasing = std::make_shared<bool>(false);
    Alert::ShowAlert(
        Root(),
        AlertOption{.MaskAlpha = kAlertMaskAlpha,
                    .Title = "TIPS",
                    .Content = "Are you sure to buy this equipment cost " + std::to_string(gun.Price) + " diamonds?",
                    .ConfirmButtonText = "OK",
                    .CancelButtonText = "CANCEL",
                    .ConfirmCallback = [this, id = gun.EquipmentId, purchasing](AlertAction action, Alert& alert) {
                        // This holds back a cancel as well, so once a purchase has started,
                        // closing the alert is left to Purchase.
                        if (*purchasing) {
                            return;
                        }
                        PlayButtonSound();
                        if (action != AlertAction::Confirm) {
                            alert.Close();
                            return;
                        }
                        *purchasing = true;
                        // The shared pointer keeps the alert alive until the server's answer lets
                        // Purchase close it.
                        Launch(Purchase(id, std::static_pointer_cast<Alert>(alert.shared_from_this())));
                    }});
}

Engine::Task<void> ShopScreen::Purchase(std::int32_t equipmentId, std::shared_ptr<Alert> confirmation) {
    // The confirmation stays open until the server has answered; a refusal has shown its alert.
    co_await HttpApi::BuyEquipment(equipmentId, Root());
    // Reloaded whether the purchase went through or not, so the cards and the diamonds follow the
    // server.
    LoadData();
    confirmation->Close();
}

void ShopScreen::Equip(std::int32_t equipmentId) {
    PlayButtonSound();
    Launch(EquipAndReload(equipmentId));
}

Engine::Task<void> ShopScreen::EquipAndReload(std::int32_t equipmentId) {
    // The result is not examined: the reload shows which gun the server has in use.
    co_await HttpApi::EquipmentEquip(equipmentId, Root());
    LoadData();
}

}  // namespace Torvane::UI
