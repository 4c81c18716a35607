#pragma once

#include <string>
#include <string_view>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::UI {

// Sets the text of the first label named `name` inside `container`. A view that leaves the label
// out simply shows nothing there.
void SetLabelText(const Engine::UI::Element& container, std::string_view name, std::string text);

}  // namespace Torvane::UI
