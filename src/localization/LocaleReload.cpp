#include "src/localization/LocaleReload.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/localization/UIDocumentLocalization.h"

#include <algorithm>

namespace Torvane::Localization {
namespace {

bool HasTranslatedDocument(const Engine::Scene& scene) {
    const auto roots = scene.RootObjects();
    return std::any_of(roots.begin(), roots.end(), [](const std::shared_ptr<Engine::GameObject>& object) {
        return object->GetComponentInChildren<UIDocumentLocalization>(true) != nullptr;
    });
}

}  // namespace

LocaleReload::LocaleReload(Platform::StringTables& tables, Engine::SceneManager& scenes)
    : _localeChanged(tables.OnLocaleChanged.Subscribe([&scenes](const std::string&) {
          // Before the first scene there is nothing to reload; a scene without translated documents
          // (a game in play) has nothing the locale changes, and loading it again would start it over.
          const auto& scene = scenes.CurrentScene();
          if (scenes.HasScene(scene.Name()) && HasTranslatedDocument(scene)) {
              scenes.LoadScene(scene.Name());
          }
      })) {}

}  // namespace Torvane::Localization
