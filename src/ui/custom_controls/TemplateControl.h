#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/TemplateContainer.h"

#include <memory>
#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A control drawn by its own element template: the constructor loads the template by key,
// instantiates it, lets it grow to fill the control and adds it as the control's child.
class TemplateControl : public Engine::UI::Element {
public:
    const std::shared_ptr<Engine::UI::TemplateContainer>& TemplateInstance() const { return _template; }

protected:
    // Throws std::runtime_error when the template cannot be loaded (the view library has logged why).
    TemplateControl(std::string_view type, std::string_view templateKey);

    // A named element the template must have; throws std::runtime_error naming the template when
    // it has none of that name and type.
    template <class T = Engine::UI::Element>
    std::shared_ptr<T> Part(std::string_view name) const {
        if (auto found = _template->Q<T>(name)) {
            return found;
        }
        MissingPart(name, T::kTypeName);
    }

    // Fills the element it is added to: absolute, 100 % wide and high (the dialogs and overlays).
    void CoverParent();

private:
    [[noreturn]] void MissingPart(std::string_view name, std::string_view type) const;

    std::shared_ptr<Engine::UI::TemplateContainer> _template;
};

}  // namespace Torvane::UI::CustomControls
