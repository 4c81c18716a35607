/*
 * Puts both mission screens' classes into the screen catalog, each under its own kScreenName, so
 * that they can be found by key.
 */
#include "src/ui/screens/mission/MissionScreens.h"

#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/mission/MissionScreen.h"
#include "src/ui/screens/mission/TaskScreen.h"

#include <string>

namespace Torvane::UI {

void MissionScreens::Register() {
    ScreenCatalog::Register<MissionScreen>(std::string(MissionScreen::kScreenName));
    ScreenCatalog::Register<TaskScreen>(std::string(TaskScreen::kScreenName));
}

}  // namespace Torvane::UI
