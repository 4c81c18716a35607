/*
 * Builds documents and template instances that are already translated when the caller receives
 * them; views that name no string table skip translation.
 */
#include "src/localization/LocalizedViews.h"

#include "platform/StringTables.h"
#include "src/localization/UIDocumentLocalization.h"

namespace Torvane::Localization {

std::shared_ptr<Engine::UI::UIDocument> AddDocument(Engine::GameObject& object, std::string viewKey) {
    auto document = object.AddComponent<Engine::UI::UIDocument>(std::move(viewKey));
    // Called for its effect: it builds the tree now, before the view is read below.
    document->Root();
    if (const auto& view = document->View(); view && !view->StringTable().empty()) {
        // OnEnable is called directly so that the first translation is done before this function
        // returns.
        object.AddComponent<UIDocumentLocalization>(view->StringTable(), document)->OnEnable();
    }
    return document;
}

std::shared_ptr<Engine::UI::TemplateContainer> Instantiate(const Engine::UI::ViewTemplate& view) {
    auto instance = view.Instantiate();
    if (!view.StringTable().empty()) {
        UIDocumentLocalization::LocalizeChildrenRecursively(
            *instance, *Platform::StringTables::Current().GetTable(view.StringTable()));
    }
    return instance;
}

}  // namespace Torvane::Localization
