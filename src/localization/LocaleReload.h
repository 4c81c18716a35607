#pragma once

#include "engine/core/Event.h"
#include "engine/scene/SceneManager.h"
#include "platform/StringTables.h"

namespace Torvane::Localization {

// Reloads the current scene when the locale changes. The table change rebuilds every document,
// which wipes what screens built in code; loading the scene again closes the overlay screens and
// starts the page afresh, in the new language. A scene without translated documents, such as the
// game, stays as it is: the game in play goes on, and the home page after it speaks the new language.
class LocaleReload {
public:
    LocaleReload(Platform::StringTables& tables, Engine::SceneManager& scenes);

private:
    Engine::Subscription _localeChanged;
};

}  // namespace Torvane::Localization
