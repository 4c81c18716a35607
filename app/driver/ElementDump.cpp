/*
 * Writes the UI of a scene as JSON. DumpScene walks the object tree and hands the root element of
 * each UI document it meets to DumpElement, which recurses through the element tree. The ordered
 * JSON type keeps keys in the order they are assigned, so that order is part of the output.
 */
#include "app/driver/ElementDump.h"

#include "app/driver/ElementFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Element.h"
#include "engine/ui/UIDocument.h"

#include <functional>

namespace Torvane::App::Driver {

nlohmann::ordered_json DumpElement(const Engine::UI::Element& element, bool visibleOnly) {
    nlohmann::ordered_json node;
    node["type"] = element.Type();
    node["name"] = element.Name();
    node["classes"] = element.ClassList();
    // A label with empty text still gets "text": "", while an element that has no text at all gets
    // no such key.
    if (const auto text = TextOf(element); !text.empty() || element.MeasuredText() != nullptr) {
        node["text"] = text;
    }
    node["visible"] = element.IsVisibleInPanel();
    const auto rect = element.WorldBound();
    node["rect"] = {rect.x, rect.y, rect.width, rect.height};
    // Created as an array up front, so a leaf shows [] and not null.
    auto children = nlohmann::ordered_json::array();
    for (const auto& child : element.HierarchyChildren()) {
        // The filter covers children only: the element passed in is written even when hidden. A
        // hidden child is dropped with its whole branch.
        if (!visibleOnly || child->IsVisibleInPanel()) {
            children.push_back(DumpElement(*child, visibleOnly));
        }
    }
    node["children"] = std::move(children);
    return node;
}

nlohmann::ordered_json DumpScene(const Engine::Scene& scene, bool visibleOnly) {
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const Engine::GameObject&)> visit = [&](const Engine::GameObject& object) {
        if (auto document = object.GetComponent<Engine::UI::UIDocument>()) {
            documents.push_back({{"object", object.Name()}, {"root", DumpElement(document->Root(), visibleOnly)}});
        }
        // The walk goes on below an object that carries a document, so nested documents are listed
        // as well, parent before child.
        for (const auto& child : object.Children()) {
            visit(*child);
        }
    };
    for (const auto& root : scene.RootObjects()) {
        if (!root->IsDestroyed()) {
            visit(*root);
        }
    }
    return {{"scene", scene.Name()}, {"documents", std::move(documents)}};
}

}  // namespace Torvane::App::Driver
