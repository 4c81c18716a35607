/*
 * Enters the team screens in the catalog under their own kScreenName, the same name InviteScreen
 * passes when it opens the rank.
 */
#include "src/ui/screens/team/TeamScreens.h"

#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/team/InviteScreen.h"
#include "src/ui/screens/team/TeamRankScreen.h"

#include <string>

namespace Torvane::UI {

void TeamScreens::Register() {
    ScreenCatalog::Register<InviteScreen>(std::string(InviteScreen::kScreenName));
    ScreenCatalog::Register<TeamRankScreen>(std::string(TeamRankScreen::kScreenName));
}

}  // namespace Torvane::UI
