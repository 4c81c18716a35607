/*
 * Finds an element by name and hooks an action to its clicks, or logs the miss and returns.
 */
#include "src/ui/ClickAction.h"

#include "engine/core/Log.h"
#include "engine/ui/Element.h"

#include <string>

namespace Torvane::UI {

void RegisterClickAction(Engine::UI::Element& root, std::string_view name, std::function<void()> action,
                         std::string_view viewName) {
    const auto element = root.Q(name);
    if (!element) {
        Engine::Log::Error("the view " + std::string(viewName) + " has no element \"" + std::string(name) +
                           "\" to click");
        return;
    }
    // The callback owns the moved action, so the caller need not keep it; whatever the action
    // captures by reference must outlive the callback.
    element->RegisterCallback<Engine::UI::ClickEvent>(
        [action = std::move(action)](Engine::UI::ClickEvent&) { action(); });
}

}  // namespace Torvane::UI
