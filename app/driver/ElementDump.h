#pragma once

#include <nlohmann/json.hpp>

namespace Torvane::Engine {
class Scene;
}
namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::App::Driver {

// An element and everything below it: type, name, classes, text, visible, rectangle in panel
// pixels [x, y, width, height], children. With `visibleOnly` hidden branches are left out.
nlohmann::ordered_json DumpElement(const Engine::UI::Element& element, bool visibleOnly);

// Every UI document of the scene, by the name of the object that carries it.
nlohmann::ordered_json DumpScene(const Engine::Scene& scene, bool visibleOnly);

}  // namespace Torvane::App::Driver
