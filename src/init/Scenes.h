#pragma once

#include <string_view>

namespace Torvane::Engine {
class Scene;
class SceneManager;
}  // namespace Torvane::Engine

namespace Torvane::Init {

// The client's three scenes. "LoginScene" and "HomeScene" each hold the "Main Camera", whose audio
// source plays the page's music and sounds, and the page itself on the object "UIDocument";
// "GameScene" is the game's own (Game::GameScene).
class Scenes {
public:
    Scenes() = delete;

    // The scene the client opens with, once start-up has run: "LoginScene".
    static std::string_view FirstScene();

    // Makes the client's custom elements known to the view files, then registers the builders of
    // the three scenes and the templates they use. Runs once at start, before the first scene.
    static void Register(Engine::SceneManager& scenes);

    static void BuildLoginScene(Engine::Scene& scene);
    static void BuildHomeScene(Engine::Scene& scene);
};

}  // namespace Torvane::Init
