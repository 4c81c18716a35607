#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/model/MinerCard.h"
#include "src/ui/screens/miner/TicketScreen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// Combines six miner cards of one quality and level into a better one on the server. The player
// fills the six compose slots through the card selection; the first card placed fixes the quality
// and level the others must have, and the screen shows the server's ticket fee for them. With all
// six placed the action button composes them and the new card is revealed; with fewer it resets
// the slots. With none placed the button is dimmed and the fee hidden: there is nothing to compose
// or reset, and no kind whose fee to show.
class SynthesisScreen : public TicketScreen {
public:
    static constexpr std::string_view kScreenName = "SynthesisScreen";
    static constexpr int SlotCount = 6;
    static constexpr float kAlertMaskAlpha = 50;

    void LoadData() override;

    // Empties the compose slots and unlocks the quality and level.
    void Refresh() override;
    void RendSlots();
    // Opens the card selection for the slot `_slot`.
    void OpenCardSelectScreen();
    // Places the picked card into the slot `_slot`.
    void OnSelectComplete(const Model::MinerCard& card);
    Engine::Task<void> UpdateComposeInfo();
    // The action button: composes six placed cards, or resets the slots with fewer.
    void OnSynthesisClick();
    void ShowBoxOpen(std::vector<Model::MinerCard> cards);

    // The quality and level the placed cards fix; 0 while no card is placed.
    int Quality() const { return _quality; }
    int Level() const { return _level; }

    // Raised when the composition is over, revealed or not: the miner screen then reloads the
    // cards the server holds now.
    Engine::Event<> OnSynthesisComplete;

protected:
    void RegisterActions() override;
    void PrepareView() override;

private:
    Engine::Task<void> LoadMinerData();
    Engine::Task<void> Compose(std::vector<std::int32_t> ids);
    void ShowComposedWithoutCard();
    void ShowSynthesisFailed();
    // Tells the miner screen and closes.
    void Finish();
    std::vector<std::int32_t> PlacedCardIds() const;
    void SetFee(std::int32_t fee);
    // Dims the action button while no card is placed and shows the fee once a kind is fixed.
    void ShowComposeState();

    std::array<std::optional<Model::MinerCard>, SlotCount> _minerCards;
    int _quality = 0;
    int _level = 0;
    int _slot = 0;
    // A composition is on its way to the server: the action button waits for its answer.
    bool _composing = false;
};

}  // namespace Torvane::UI
