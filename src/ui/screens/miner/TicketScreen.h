#pragma once

#include "src/model/MinerData.h"
#include "src/ui/frame/ScreenFrame.h"

namespace Torvane::UI {

// A screen that spends tickets (the luck box, the synthesis): its title bar shows the player's
// tickets from the miner record and has the plus ("iconAdd") that opens the ticket shop.
class TicketScreen : public ScreenFrame {
public:
    // Title "DataValue" = the tickets; redrawn with every new miner record.
    void SetMinerData(const Model::MinerData& miner);
    void OpenMinerPayScreen();

protected:
    void RegisterActions() override;
    void SubscribeData() override;
};

}  // namespace Torvane::UI
