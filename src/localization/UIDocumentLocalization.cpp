/*
 * Keeps a document's "#key" texts in the current language. Enabling subscribes to table changes,
 * and each change empties the root, clones the view into it again, translates the copy and raises
 * onCompleted. Starting from a fresh clone matters because translation overwrites the keys, which
 * could not be looked up a second time.
 */
#include "src/localization/UIDocumentLocalization.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/StringTables.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::Localization {

using namespace Engine::UI;

UIDocumentLocalization::UIDocumentLocalization(std::string table, const std::shared_ptr<UIDocument>& document)
    : _table(std::move(table)), _uiDocument(document) {}

void UIDocumentLocalization::OnEnable() {
    // The weak pointer is expired both when no document was passed and when the one passed is
    // gone; either way the object's own document is tried.
    if (_uiDocument.expired()) {
        _uiDocument = GetGameObject().GetComponent<UIDocument>();
        if (_uiDocument.expired()) {
            throw std::logic_error("the localisation on \"" + GetGameObject().Name() + "\" has no UI document");
        }
    }
    // The callback captures this, so the subscription must end before the component does;
    // OnDestroy sees to that through OnDisable.
    _tableChanged = Platform::StringTables::Current().SubscribeTableChanged([this] { OnTableChanged(); });
}

void UIDocumentLocalization::OnDisable() { _tableChanged.Reset(); }

void UIDocumentLocalization::OnTableChanged() {
    const auto document = _uiDocument.lock();
    // A document can be marked destroyed while someone still holds a pointer to it, so both states
    // are tested.
    if (!document || document->IsDestroyed()) {
        return;
    }
    auto& root = document->Root();
    root.Clear();
    if (const auto& view = document->View()) {
        view->CloneInto(root);
    }
    // The tables are files already read: the request is complete at once.
    OnTableLoaded(*document, *Platform::StringTables::Current().GetTable(_table));
}

void UIDocumentLocalization::OnTableLoaded(UIDocument& document, const Platform::StringTable& table) {
    auto& root = document.Root();
    LocalizeChildrenRecursively(root, table);
    root.MarkLayoutDirty();
    onCompleted.Raise(root);
}

void UIDocumentLocalization::LocalizeChildrenRecursively(Element& element, const Platform::StringTable& table) {
    const auto& children = element.Children();
    for (const auto& child : children) {
        Localize(*child, table);
    }
    // A second loop, so that all siblings are translated before any of their descendants.
    for (const auto& child : children) {
        if (child->ChildCount() > 0) {
            LocalizeChildrenRecursively(*child, table);
        }
    }
}

void UIDocumentLocalization::Localize(Element& element, const Platform::StringTable& table) {
    auto* text = dynamic_cast<TextElement*>(&element);
    if (text == nullptr || text->Text().empty() || text->Text().front() != '#') {
        return;
    }
    const auto& written = text->Text();
    // Strips every leading "#": "##title" gives "title". For a text of only "#" the search finds
    // nothing, and min limits the start to the length, giving an empty key instead of an
    // out_of_range exception.
    const std::string key = written.substr(std::min(written.find_first_not_of('#'), written.size()));
    if (const auto* localized = table.Find(key)) {
        text->SetText(*localized);
    } else {
        Engine::Log::Warning("No " + table.LocaleCode() + " translation for key: '" + key + "'");
    }
}

}  // namespace Torvane::Localization
