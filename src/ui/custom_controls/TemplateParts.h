#pragma once

#include "engine/ui/Element.h"

#include <memory>
#include <string_view>

namespace Torvane::UI::CustomControls {

[[noreturn]] void ThrowMissingPart(std::string_view templateKey, std::string_view type, std::string_view name);

// A named part that a clone of the element template `templateKey` must have, for the controls
// that fill a clone they are handed; throws std::runtime_error naming the template, the part and
// its type when `clone` has none of that name and type.
template <class T = Engine::UI::Element>
std::shared_ptr<T> RequiredPart(const Engine::UI::Element& clone, std::string_view name, std::string_view templateKey) {
    if (auto found = clone.Q<T>(name)) {
        return found;
    }
    ThrowMissingPart(templateKey, T::kTypeName, name);
}

}  // namespace Torvane::UI::CustomControls
