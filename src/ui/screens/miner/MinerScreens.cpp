/*
 * Makes the miner card element and the six miner screens known by name, so that views and screen
 * openers can create them from a string.
 */
#include "src/ui/screens/miner/MinerScreens.h"

#include "engine/ui/CustomElementRegistry.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "src/ui/screens/miner/LuckBoxScreen.h"
#include "src/ui/screens/miner/MinerCardElement.h"
#include "src/ui/screens/miner/MinerRankScreen.h"
#include "src/ui/screens/miner/MinerScreen.h"
#include "src/ui/screens/miner/SynthesisScreen.h"

#include <string>

namespace Torvane::UI {

void MinerScreens::Register() {
    Engine::UI::CustomElementRegistry::Instance().Register<MinerCardElement>(std::string(MinerCardElement::kTypeName));
    // Each key is the same `kScreenName` constant that the opening code passes, so changing the
    // constant changes both sides together. A new miner screen needs its own line here to be found
    // under its key.
    ScreenCatalog::Register<MinerScreen>(std::string(MinerScreen::kScreenName));
    ScreenCatalog::Register<CardSelectScreen>(std::string(CardSelectScreen::kScreenName));
    ScreenCatalog::Register<MinerRankScreen>(std::string(MinerRankScreen::kScreenName));
    ScreenCatalog::Register<LuckBoxScreen>(std::string(LuckBoxScreen::kScreenName));
    ScreenCatalog::Register<CardOpenScreen>(std::string(CardOpenScreen::kScreenName));
    ScreenCatalog::Register<SynthesisScreen>(std::string(SynthesisScreen::kScreenName));
}

}  // namespace Torvane::UI
