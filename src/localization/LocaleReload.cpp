#include "src/localization/LocaleReload.h"

#include "engine/scene/Scene.h"

namespace Torvane::Localization {

LocaleReload::LocaleReload(Platform::StringTables& tables, Engine::SceneManager& scenes)
    : _localeChanged(tables.OnLocaleChanged.Subscribe([&scenes](const std::string&) {
          // Before the first scene there is nothing to reload.
          if (const auto& name = scenes.CurrentScene().Name(); scenes.HasScene(name)) {
              scenes.LoadScene(name);
          }
      })) {}

}  // namespace Torvane::Localization
