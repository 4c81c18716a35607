#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MinerCard.h"
#include "src/model/MinerDrawConfig.h"
#include "src/ui/screens/miner/TicketScreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// Where miner cards come from: the luck-box offers the server configures (so many cards for so
// many tickets), each drawn after the player confirms it. The drawn cards are revealed one by one
// on the card opening screen over this one.
class LuckBoxScreen : public TicketScreen {
public:
    static constexpr std::string_view kScreenName = "LuckBoxScreen";
    static constexpr std::string_view kItemTemplate = "MinerBoxItem";
    static constexpr std::string_view kChestSound = "chest";
    static constexpr float kAlertMaskAlpha = 50;

    void LoadData() override;

    // Rebuilds the offers; none, or a failed load, shows the empty placeholder.
    void SetDrawItemData(const std::optional<std::vector<Model::MinerDrawConfig>>& items);
    // Draws the offer with that index.
    Engine::Task<void> DrawBox(std::int32_t index);
    void ShowBoxOpen(std::vector<Model::MinerCard> cards);

    // Raised after every successful draw.
    Engine::Event<> OnDrawComplete;

protected:
    void LoadTemplates() override;
    void PrepareView() override;
    std::vector<std::string> Sounds() const override { return {std::string(kChestSound)}; }

private:
    void LoadMinerData();
    Engine::Task<void> LoadDrawConfig();
    void ConfirmDraw(const Model::MinerDrawConfig& offer);

    std::shared_ptr<const Engine::UI::ViewTemplate> _drawItemTemplate;
};

}  // namespace Torvane::UI
