#pragma once

#include "engine/ui/Element.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvane::Engine::UI {

enum class AttributeKind { Text, Number, Flag };
using AttributeValue = std::variant<std::string, double, bool>;

// An attribute a view file may give an element type, and what applying it does.
struct ElementAttribute {
    std::string name;
    AttributeKind kind = AttributeKind::Text;
    // Applied when the file gives none; without one a missing attribute is left alone.
    std::optional<AttributeValue> defaultValue;
    std::function<void(Element&, const AttributeValue&)> apply;

    template <class T>
    static ElementAttribute Text(std::string name, std::optional<std::string> fallback,
                                 std::function<void(T&, const std::string&)> apply) {
        return Make<T, std::string>(std::move(name), AttributeKind::Text, std::move(fallback), std::move(apply));
    }
    template <class T>
    static ElementAttribute Number(std::string name, std::optional<double> fallback,
                                   std::function<void(T&, double)> apply) {
        return Make<T, double>(std::move(name), AttributeKind::Number, fallback, std::move(apply));
    }
    template <class T>
    static ElementAttribute Flag(std::string name, std::optional<bool> fallback, std::function<void(T&, bool)> apply) {
        return Make<T, bool>(std::move(name), AttributeKind::Flag, fallback, std::move(apply));
    }

private:
    template <class T, class V, class Apply>
    static ElementAttribute Make(std::string name, AttributeKind kind, std::optional<V> fallback, Apply apply) {
        ElementAttribute attribute;
        attribute.name = std::move(name);
        attribute.kind = kind;
        if (fallback) {
            attribute.defaultValue = AttributeValue(std::move(*fallback));
        }
        attribute.apply = [apply = std::move(apply)](Element& element, const AttributeValue& value) {
            apply(static_cast<T&>(element), std::get<V>(value));
        };
        return attribute;
    }
};

// An element type a view file can name: how to make one and its attributes, in the order they
// are applied (the file's order does not matter).
struct ElementType {
    std::string name;
    std::function<std::shared_ptr<Element>()> create;
    std::vector<ElementAttribute> attributes;

    const ElementAttribute* FindAttribute(std::string_view attributeName) const;
};

// The element types of view files: the built-in controls, and the custom elements the client
// registers at start, before its views are loaded.
class CustomElementRegistry {
public:
    static CustomElementRegistry& Instance();

    // Registering a name again replaces the type.
    void Register(ElementType type);
    template <class T>
    void Register(std::string name, std::vector<ElementAttribute> attributes = {}) {
        Register({std::move(name), [] { return std::make_shared<T>(); }, std::move(attributes)});
    }
    const ElementType* Find(std::string_view name) const;

    // The text of a file's attribute as the attribute's kind, or an explanation of what was expected.
    static std::variant<AttributeValue, std::string> Parse(const ElementAttribute& attribute, std::string_view text);

private:
    CustomElementRegistry();

    std::map<std::string, ElementType, std::less<>> _types;
};

}  // namespace Torvane::Engine::UI
