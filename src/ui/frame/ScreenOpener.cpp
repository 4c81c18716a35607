#include "src/ui/frame/ScreenOpener.h"

#include "engine/scene/SceneManager.h"
#include "src/localization/LocalizedViews.h"

namespace Torvane::UI {

std::shared_ptr<Engine::GameObject> ScreenOpener::CreateScreenObject(const std::string& screenName) {
    auto object = Engine::SceneManager::Current().CurrentScene().CreateObject(screenName);
    // The view is instantiated now, so the screen's elements exist before anything waits on them.
    Localization::AddDocument(*object, screenName);
    return object;
}

}  // namespace Torvane::UI
