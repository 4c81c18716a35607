#pragma once

#include <string_view>

namespace Torvane::Engine {
class Scene;
class SceneManager;
}  // namespace Torvane::Engine

namespace Torvane::Game {

// The scene of one game: the lane, "GameController", "Player" with its character and gun,
// "Main Camera" behind and above the player looking down the lane (with the audio source and the
// camera controller), the overlay "Canvas" whose children stand in screen pixels, and the game
// page on "UIDocument".
class GameScene {
public:
    static constexpr std::string_view kName = "GameScene";

    GameScene() = delete;

    // Registers the scene and the templates it makes objects from.
    static void Register(Engine::SceneManager& scenes);
    static void Build(Engine::Scene& scene);
};

}  // namespace Torvane::Game
