#include "src/ui/screens/mission/MissionScreens.h"

#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/mission/MissionScreen.h"

#include <string>

namespace Torvane::UI {

void MissionScreens::Register() { ScreenCatalog::Register<MissionScreen>(std::string(MissionScreen::kScreenName)); }

}  // namespace Torvane::UI
