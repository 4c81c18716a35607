/*
 * Builds live element trees from parsed nodes: Instantiate makes a container and fills it through
 * CloneInto, which attaches the sheets and then adds what Build makes of each node.
 */
#include "engine/ui/ViewTemplate.h"

namespace Torvane::Engine::UI {

std::shared_ptr<TemplateContainer> ViewTemplate::Instantiate() const {
    auto container = std::make_shared<TemplateContainer>(_key);
    CloneInto(*container);
    return container;
}

void ViewTemplate::CloneInto(Element& parent) const {
    for (const auto& sheet : _sheets) {
        // Compared by pointer, so cloning one template twice into a parent attaches its sheets
        // once.
        if (std::find(parent.StyleSheets().begin(), parent.StyleSheets().end(), sheet) == parent.StyleSheets().end()) {
            parent.AddStyleSheet(sheet);
        }
    }
    for (const auto& node : _nodes) {
        parent.Add(Build(node));
    }
}

std::shared_ptr<Element> ViewTemplate::Build(const ViewNode& node) {
    auto element = node.type != nullptr ? node.type->create() : std::make_shared<Element>();
    element->SetName(node.name);
    for (const auto& className : node.classes) {
        element->AddToClassList(className);
    }
    for (const auto& declaration : node.style) {
        element->Style().Set(declaration.property, declaration.value);
    }
    // Runs after name, classes and inline style are set but before children exist, so an apply
    // function cannot rely on them.
    for (const auto& [attribute, value] : node.attributes) {
        attribute->apply(*element, value);
    }
    for (const auto& child : node.children) {
        element->Add(Build(child));
    }
    return element;
}

}  // namespace Torvane::Engine::UI
