#pragma once

#include "app/driver/Selector.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane::Engine {
class Scene;
}
namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::App::Driver {

// What a selector found in a scene, and when nothing, where the search ran dry.
struct FoundElements {
    std::vector<std::shared_ptr<Engine::UI::Element>> elements;
    // Why nothing was found: no such object, no UI document on it, or the step that matched
    // nothing together with the names that come closest.
    std::string whyNone;
};

FoundElements FindElements(const Selector& selector, const Engine::Scene& scene);

// The text an element shows: a label's or button's text, a field's value; empty for the rest.
std::string TextOf(const Engine::UI::Element& element);

// One line about an element for messages: Type "name" "text" [classes] hidden.
std::string Describe(const Engine::UI::Element& element);

}  // namespace Torvane::App::Driver
