/*
 * Puts the game scene under a test's control. Player stats and game parameters are chosen first,
 * StartGame passes the parameters on as app configuration and loads the scene, and the remaining
 * helpers then place barrels, fire bullets and count sounds in the running game. UsePlayer writes
 * to the DataManager singleton at once, even in mid-game, whereas UseGameParam changes a member
 * that takes effect at the next StartGame. SeenObjects works beside the fixture, through a hook
 * that looks at the scene every frame.
 */
#include "tests/client/game/GameTest.h"

#include "engine/scene/Random.h"
#include "src/data/DataManager.h"
#include "src/game/scene/GameScene.h"
#include "src/game/scene/GameTemplates.h"

#include <algorithm>
#include <fstream>

namespace Torvane::Testing {
namespace {

// Called from the constructor's initialiser list, so that the stub sound files exist before Audio
// is given the directory.
std::filesystem::path AssetsDirectory(const TemporaryDirectory& directory) {
    const auto assets = directory / "assets";
    std::filesystem::create_directories(assets / "sounds");
    std::filesystem::create_directories(assets / "sprites");
    for (const char* key : {"shot", "dead", "barrel-broken", "barrel-hit", "coin"}) {
        std::ofstream(assets / "sounds" / (std::string(key) + ".wav")) << "RIFF....WAVE";
    }
    return assets;
}

// Round numbers: a level shows in a barrel's speed (10 + level), spawns come once a second at
// level 1, no props, tokens or level-ups unless a test asks for them.
const ClientTest::Json kGameParam = ClientTest::Json::parse(R"({
    "difficultyLevelUpInterval": 0,
    "barrelSpawnSpeedBase": 0.5,
    "barrelSpawnSpeedIncr": 0.5,
    "barrelSpeedBase": 10,
    "barrelSpeedIncr": 1,
    "barrelHealthBase": 100,
    "barrelHealthIncr": 0,
    "barrelCoinBase": 100,
    "barrelCoinIncrease": 0,
    "barrelTokenRate": 0,
    "barrelTokenParams": [{"symbol": "usdt", "balance": 0.5, "balanceIncr": 0, "weight": 1}],
    "barrelPropRate": 0,
    "barrelPropParams": [{"prop": 1, "duration": 10, "weight": 1}]
})");

}  // namespace

// Members are initialised in the order of their declaration: sounds is already null when
// RecordingBackend receives it, and no later initialiser overwrites it. Likewise _seed is 0 before
// the seed source can be asked, so the source hands out 1, 2, 3 and so on in every test.
GameTest::GameTest()
    : audio(AssetsDirectory(directory), RecordingBackend(sounds)),
      sprites(directory / "assets"),
      _gameParam(kGameParam),
      _seeds([this] { return ++_seed; }) {
    // The engine's generator is separate from the seed source above and needs its own fixed seed
    // for runs to repeat.
    Engine::Random::Seed(1);
    UsePlayer({.rate = 4, .damage = 1, .equipId = 1, .isChest = false, .rateLevel = 1});
    Game::GameScene::Register(scenes);
}

// Replaces the whole cached record. Both rates go under the key "rate": the shots a second into
// "attr", the level into "skill".
void GameTest::UsePlayer(const Game::GunnerStats& stats) {
    const Json player = {
        {"id", 42},
        {"asset",
         {{"ticket", 0},
          {"diamonds", 0},
          {"energy", 5},
          {"energy_settle_at", 0},
          {"energy_next_at", 0},
          {"energy_max", 10},
          {"fish_highest_score", 0}}},
        {"attr", {{"chest", 0}, {"damage", stats.damage}, {"rate", stats.rate}, {"token", 0}}},
        {"equip", {{"equip_id", stats.equipId}, {"equipments", Json::array()}, {"is_chest", stats.isChest}}},
        {"skill", {{"damage", 1}, {"damage_next_fee", 10}, {"rate", stats.rateLevel}, {"rate_next_fee", 10}}},
        {"notices", Json::array()}};
    Data::DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(player));
}

// Starts from kGameParam again, so the changes of an earlier call are dropped. A merge patch
// replaces an array whole and removes a member whose new value is null.
void GameTest::UseGameParam(const Json& changes) {
    _gameParam = kGameParam;
    _gameParam.merge_patch(changes);
}

void GameTest::StartGame() {
    // Set before the load, so that the scene finds its parameters when it starts. The value is
    // JSON text held as a string inside the configuration object.
    Data::DataManager::Instance().SetAppConfig(Json{{"game-param", _gameParam.dump()}});
    scenes.LoadScene(Game::GameScene::kName);
    loop().RunFrames(kStartUpFrames);
}

// The result of Find is used directly, so a game scene must be loaded. The reference belongs to
// the scene current at the call; fetch it again after another StartGame.
Game::GameController& GameTest::controller() {
    return *scene().Find(Game::GameController::kObjectName)->GetComponent<Game::GameController>();
}

Game::Player& GameTest::player() { return *scene().Find(Game::Player::kObjectName)->GetComponent<Game::Player>(); }

std::vector<std::shared_ptr<Game::Barrel>> GameTest::Barrels() {
    std::vector<std::shared_ptr<Game::Barrel>> barrels;
    for (const auto& object : scene().FindObjectsWithTag(Game::Barrel::kTag)) {
        barrels.push_back(object->GetComponent<Game::Barrel>());
    }
    return barrels;
}

void GameTest::ClearLane() {
    // Bullets go too, or a shot already in flight could hit the barrel a test places next.
    for (const auto tag : {Game::Barrel::kTag, Game::Bullet::kTag}) {
        for (const auto& object : scene().FindObjectsWithTag(tag)) {
            Engine::GameObject::Destroy(*object);
        }
    }
}

std::shared_ptr<Game::Barrel> GameTest::PlaceBarrel(const Model::BarrelReward& reward, float z, std::int32_t health,
                                                    float x) {
    const auto barrel = controller().SpawnBarrel(reward);
    // Initialises the spawned barrel a second time with its own values, so that just the health
    // differs from what the controller chose.
    barrel->InitBarrel(health, barrel->Coin(), barrel->Symbol(), barrel->Token(), barrel->Prop(), reward.PropDuration,
                       barrel->Speed());
    barrel->GetTransform().SetPosition({x, Game::GameController::kSpawnY, z});
    return barrel;
}

// Starts the bullet 2 units before the barrel, for example at z = 38 for a barrel at z = 40, at
// the height of the player's bullets rather than the barrel's. Without rotation it flies toward
// larger z.
void GameTest::FireAt(const Game::Barrel& barrel, std::int32_t damage, bool canPenetrate) {
    const Engine::Vector3 at = barrel.GetTransform().Position();
    const auto object =
        scenes.Instantiate(Game::GameTemplates::BulletTemplate(1), {at.x, Game::Player::kBulletHeight, at.z - 2},
                           Engine::Quaternion::Identity());
    const auto bullet = object->GetComponent<Game::Bullet>();
    bullet->damage = damage;
    bullet->canPenetrate = canPenetrate;
}

// Counts over all recorded sounds, so a test interested in one frame compares the count before and
// after it.
int GameTest::OneShots(const std::string& key) const {
    const auto& played = sounds->Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const auto& sound) { return sound.oneShot && sound.key == key; }));
}

Model::BarrelReward GameTest::CoinReward(std::int32_t coin) { return {.Coin = coin}; }

Model::BarrelReward GameTest::TokenReward(const std::string& symbol, float balance) {
    return {.Symbol = symbol, .Balance = balance};
}

Model::BarrelReward GameTest::PropReward(Model::PropType prop, std::int64_t duration) {
    return {.Prop = prop, .PropDuration = duration};
}

// The hook captures this object and the scene manager by reference, so both must stay in place
// while it is active. As the last member, _hook is destroyed before the set it fills.
SeenObjects::SeenObjects(Engine::Loop& loop, Engine::SceneManager& scenes, std::string name)
    : _name(std::move(name)), _hook(loop.AddHook(Engine::FrameStage::LateUpdate, [this, &scenes] {
          for (const auto& object : scenes.CurrentScene().RootObjects()) {
              if (object->Name() == _name) {
                  // An object seen in several frames is stored once. The shared pointer keeps it
                  // alive after its destruction in the scene, so GoneCount can still ask it.
                  _seen.insert(object);
              }
          }
      })) {}

std::size_t SeenObjects::GoneCount() const {
    return static_cast<std::size_t>(
        std::count_if(_seen.begin(), _seen.end(), [](const auto& object) { return object->IsDestroyed(); }));
}

}  // namespace Torvane::Testing
