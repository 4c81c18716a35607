#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewTemplate.h"

#include <memory>
#include <string>

namespace Torvane::Localization {

// Gives `object` the UI document of the view `viewKey`, built at once, with a UIDocumentLocalization
// when the view names a string table: its texts are translated before anything looks them up.
std::shared_ptr<Engine::UI::UIDocument> AddDocument(Engine::GameObject& object, std::string viewKey);

// A fresh instance of an element template, its "#key" texts translated in the current locale when
// the template names a string table. A locale change reloads the scene, which builds them anew.
std::shared_ptr<Engine::UI::TemplateContainer> Instantiate(const Engine::UI::ViewTemplate& view);

}  // namespace Torvane::Localization
