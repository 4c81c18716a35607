#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/UIDocument.h"
#include "platform/StringTable.h"

#include <memory>
#include <string>

namespace Torvane::Localization {

// Translates the fixed texts of one UI document: each text of its view that begins with "#" is a
// key into the view's string table. Every table change (the first table, then each change of
// locale) rebuilds the document from its view and translates the fresh copy, so whatever code
// added to the old tree is gone. AddDocument gives it to the documents whose view names a table.
class UIDocumentLocalization : public Engine::Component {
public:
    // `table` names the collection of string tables; without a document the one on the same object
    // is taken when the component is enabled.
    explicit UIDocumentLocalization(std::string table, const std::shared_ptr<Engine::UI::UIDocument>& document = {});

    // Subscribes to the table's changes: the first pass runs at once, the tables being available.
    void OnEnable();
    void OnDisable();

    // Raised with the document's root after each translation pass.
    Engine::Event<Engine::UI::Element&> onCompleted;

    // Translates the descendants of `element` level by level: its children, then theirs.
    static void LocalizeChildrenRecursively(Engine::UI::Element& element, const Platform::StringTable& table);
    // A text element whose text is "#" and a key gets the table's text of the key; a key the table
    // lacks is logged and keeps its "#" text.
    static void Localize(Engine::UI::Element& element, const Platform::StringTable& table);

protected:
    void OnDestroy() override { OnDisable(); }

private:
    void OnTableChanged();
    void OnTableLoaded(Engine::UI::UIDocument& document, const Platform::StringTable& table);

    std::string _table;
    // Weak: a component holding its own object's document would keep that object alive for ever.
    std::weak_ptr<Engine::UI::UIDocument> _uiDocument;
    Engine::Subscription _tableChanged;
};

}  // namespace Torvane::Localization
