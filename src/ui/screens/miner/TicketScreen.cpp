/*
 * Keeps the title bar's ticket count in step with the miner record and opens the ticket shop from
 * the plus; a derived screen that overrides RegisterActions must call this version to keep the
 * plus.
 */
#include "src/ui/screens/miner/TicketScreen.h"

#include "src/data/DataManager.h"
#include "src/ui/pages/ScreenCatalog.h"

#include <string>

namespace Torvane::UI {

void TicketScreen::RegisterActions() {
    OnClick("iconAdd", [this] { OpenMinerPayScreen(); });
}

void TicketScreen::SubscribeData() {
    WatchRecord(Data::DataManager::Instance().OnMinerDataChanged,
                [this](const Model::MinerData& miner) { SetMinerData(miner); });
}

void TicketScreen::SetMinerData(const Model::MinerData& miner) { SetTitleBarValue(std::to_string(miner.Ticket)); }

void TicketScreen::OpenMinerPayScreen() {
    PlayButtonSound();
    ScreenCatalog::Open("MinerPayScreen");
}

}  // namespace Torvane::UI
