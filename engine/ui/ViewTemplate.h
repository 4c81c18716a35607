#pragma once

#include "engine/ui/CustomElementRegistry.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/TemplateContainer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Engine::UI {

// One element of a view file, read and checked once so that making instances is only building.
struct ViewNode {
    const ElementType* type = nullptr;  // null: a plain element stands in for an unknown type
    std::string name;
    std::vector<std::string> classes;
    std::vector<StyleDeclaration> style;
    // In the type's registered order; defaults already in place of what the file left out.
    std::vector<std::pair<const ElementAttribute*, AttributeValue>> attributes;
    std::vector<ViewNode> children;
};

// A view or template file made ready to instantiate: each instance is a fresh tree.
class ViewTemplate {
public:
    ViewTemplate(std::string key, std::vector<ViewNode> nodes, std::vector<std::shared_ptr<const StyleSheet>> sheets,
                 std::string stringTable = {})
        : _key(std::move(key)),
          _nodes(std::move(nodes)),
          _sheets(std::move(sheets)),
          _stringTable(std::move(stringTable)) {}

    const std::string& Key() const { return _key; }
    // The collection of string tables the file's "#key" texts are keys of; empty when its texts
    // are shown as written.
    const std::string& StringTable() const { return _stringTable; }
    // A new container holding a fresh copy of the file's elements, with the file's style sheets.
    std::shared_ptr<TemplateContainer> Instantiate() const;
    // Adds a fresh copy of the file's elements to `parent`, and the file's sheets to it.
    void CloneInto(Element& parent) const;

private:
    static std::shared_ptr<Element> Build(const ViewNode& node);

    std::string _key;
    std::vector<ViewNode> _nodes;
    std::vector<std::shared_ptr<const StyleSheet>> _sheets;
    std::string _stringTable;
};

}  // namespace Torvane::Engine::UI
