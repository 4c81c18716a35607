#pragma once

#include "engine/ui/Element.h"

#include <string>

namespace Torvane::Engine::UI {

// The root of one instance of a view or template; it carries the file's style sheets.
class TemplateContainer : public Element {
public:
    static constexpr std::string_view kTypeName = "TemplateContainer";

    explicit TemplateContainer(std::string templateKey = {})
        : Element(kTypeName), _templateKey(std::move(templateKey)) {}

    // The key of the view or template it was made from.
    const std::string& TemplateKey() const { return _templateKey; }

private:
    std::string _templateKey;
};

}  // namespace Torvane::Engine::UI
