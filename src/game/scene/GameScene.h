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
    // The gunner's volume is narrower than the stream of its bullets: a barrel that touches it
    // overlaps the line the gun fires along, so it could have been shot.
    static constexpr float kGunnerHalfWidth = 0.6f;
    // The lane picture has its wood, between the two rails, in this share of its width; the lane
    // is wide enough for every barrel to roll on the wood.
    static constexpr float kLaneWoodShare = 670.0f / 1080.0f;
    static constexpr float kLaneWidth = 45;
    static constexpr float kLaneCentreX = -1.5f;

    GameScene() = delete;

    // Registers the scene and the templates it makes objects from.
    static void Register(Engine::SceneManager& scenes);
    static void Build(Engine::Scene& scene);
};

}  // namespace Torvane::Game
