#pragma once

#include <functional>
#include <string_view>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::UI {

// Clicks on the element named `name` inside `root` run `action` for as long as the element lives.
// A view without it is logged, naming `viewName`: the rest of the page or screen still works.
void RegisterClickAction(Engine::UI::Element& root, std::string_view name, std::function<void()> action,
                         std::string_view viewName);

}  // namespace Torvane::UI
