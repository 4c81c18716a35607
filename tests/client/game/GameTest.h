#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "src/game/Barrel.h"
#include "src/game/Bullet.h"
#include "src/game/GameController.h"
#include "src/game/GunnerStats.h"
#include "src/game/Player.h"
#include "src/model/BarrelReward.h"
#include "src/model/RandomSource.h"
#include "tests/client/ClientTest.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Torvane::Testing {

// The game scene on the virtual clock: the client's services, sounds that load (as any bytes do
// for the recording backend), no sprites (each is logged missing and the game goes on), fixed
// game parameters, fixed seeds and a player with the free default gun firing 4 shots a second.
class GameTest : public ClientTest {
protected:
    // Frames from loading the scene to the first barrel: the load, the start, and one frame for
    // each of the controller's three sounds.
    static constexpr int kStartUpFrames = 5;
    // Barrels the tests place stand off the line the player fires along.
    static constexpr float kAsideX = 8;

    GameTest();

    // The game parameters with some members replaced; used by the next StartGame.
    void UseGameParam(const Json& changes);
    // Game parameters under which only the first barrel comes: a spawn rate of 0 waits for ever.
    static Json OnlyTheFirstBarrel() { return {{"barrelSpawnSpeedBase", 0}, {"barrelSpawnSpeedIncr", 0}}; }
    // Caches a player's record with these numbers, as the player-info endpoint would.
    void UsePlayer(const Game::GunnerStats& stats);
    // Loads "GameScene" and runs its start-up, up to the frame of the first barrel.
    void StartGame();
    std::int64_t Frame() { return loop().GetTime().FrameCount(); }

    Engine::Scene& scene() { return scenes.CurrentScene(); }
    Game::GameController& controller();
    Game::Player& player();
    std::vector<std::shared_ptr<Game::Barrel>> Barrels();
    // Removes every barrel and bullet, for a test that places its own.
    void ClearLane();
    // A barrel of the controller's paying `reward`, with exactly `health`, at (x, 3.85, z).
    std::shared_ptr<Game::Barrel> PlaceBarrel(const Model::BarrelReward& reward, float z, std::int32_t health = 10,
                                              float x = kAsideX);
    // A bullet of gun 1 just in front of `barrel`, so that it hits it within a few frames.
    void FireAt(const Game::Barrel& barrel, std::int32_t damage, bool canPenetrate);
    // How often the sound of `key` was played once.
    int OneShots(const std::string& key) const;

    static Model::BarrelReward CoinReward(std::int32_t coin);
    static Model::BarrelReward TokenReward(const std::string& symbol, float balance);
    static Model::BarrelReward PropReward(Model::PropType prop, std::int64_t duration = 10);

    Engine::NullAudioBackend* sounds = nullptr;
    Engine::Audio audio;
    Engine::SpriteLibrary sprites;
    Engine::SceneManager scenes;

private:
    Json _gameParam;
    std::uint64_t _seed = 0;
    Model::RandomSource::ScopedSeedSource _seeds;
};

// Remembers every object of one name seen at the end of a frame, so that short-lived effects are
// counted however briefly they lived.
class SeenObjects {
public:
    SeenObjects(Engine::Loop& loop, Engine::SceneManager& scenes, std::string name);

    std::size_t Count() const { return _seen.size(); }
    // Of those seen, how many are gone now.
    std::size_t GoneCount() const;

private:
    std::string _name;
    std::set<std::shared_ptr<Engine::GameObject>> _seen;
    Engine::Loop::Hook _hook;
};

}  // namespace Torvane::Testing
