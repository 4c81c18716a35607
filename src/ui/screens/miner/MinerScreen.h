#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MinerCard.h"
#include "src/model/MinerData.h"
#include "src/model/MinerSlot.h"
#include "src/model/PlayerData.h"
#include "src/ui/OneAtATime.h"
#include "src/ui/screens/miner/CardListScreen.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Torvane::UI {

// The hub of the miner economy ("MiningScreen"): the player's diamonds, the income waiting against
// its capacity, the mounted card slots with their settle countdowns and the total harvest, and the
// card collection by quality. From here the player receives the income, mounts a card into a slot
// (through the card selection), repairs a card of the list, and opens the luck box, the miner rank
// and the synthesis. After every change it makes, it reloads what the server holds.
class MinerScreen : public CardListScreen {
public:
    static constexpr std::string_view kScreenName = "MiningScreen";
    static constexpr std::string_view kSlotTemplate = "MindCard1Of3";
    static constexpr float kAlertMaskAlpha = 50;

    void LoadData() override;

    void SetPlayerData(const Model::PlayerData& player);
    void SetMinerData(const Model::MinerData& miner);
    void SetSlotsData(const Model::MinerSlot& slots);

    void ReceiveIncome();
    void OpenLuckBoxScreen();
    void OpenCardSelectScreen();
    void OpenMinerRankScreen();
    void OpenSynthesisScreen();
    // Mounts the chosen card into the slot that was tapped last.
    void OnSelectComplete(const Model::MinerCard& card);

    // The slot number the next chosen card goes into.
    int SelectedSlot() const { return _slot; }

protected:
    void LoadTemplates() override;
    void RegisterActions() override;
    void SubscribeData() override;
    void PrepareView() override;
    void RegisterTutorial() override;
    void Refresh() override { LoadData(); }
    void RenderCards() override;

private:
    void LoadPlayerData();
    void LoadMinerData();
    void LoadSlotsData();
    Engine::Task<void> Mount(std::int32_t cardID, int slot);
    Engine::Task<void> Repair(Model::MinerCard card);
    Engine::Task<void> RepairConfirmed(std::int32_t cardID);
    Engine::Task<void> Receive();

    std::shared_ptr<const Engine::UI::ViewTemplate> _slotTemplate;
    int _slot = 1;
    // Cancelled when the slots are drawn again: the countdowns of the slots drawn before stop.
    std::unique_ptr<Engine::CancelSource> _slotsRender;
    // One receipt at a time: a second tap while one is on its way would find nothing to receive.
    OneAtATime _receipt;
    // A card tapped twice while its repair is asked for would open two repair dialogs.
    OneAtATime _repair;
};

}  // namespace Torvane::UI
