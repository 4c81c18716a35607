#include "engine/core/Device.h"
#include "engine/scene/Animator.h"
#include "src/data/DataManager.h"
#include "src/game/scene/GameScene.h"
#include "src/utils/Utils.h"
#include "tests/client/game/GameTest.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Game {
namespace {

using Model::PropType;
using ::testing::ElementsAre;
using Testing::GameTest;
using ::testing::IsEmpty;
using ::testing::Pair;
using Testing::SeenObjects;

// A barrel as first seen: the frame, and its speed, which tells the level it was made at.
struct Spawn {
    std::int64_t frame;
    float speed;
    bool operator==(const Spawn&) const = default;
};

void PrintTo(const Spawn& spawn, std::ostream* out) {
    *out << "{frame " << spawn.frame << ", speed " << spawn.speed << "}";
}

class GameControllerTest : public GameTest {
protected:
    // Runs until frame `lastFrame`, noting each barrel with the frame it was first seen in (the
    // barrels there already with the current frame).
    std::vector<Spawn> SpawnsUntil(std::int64_t lastFrame) {
        std::vector<Spawn> spawns;
        std::set<Barrel*> known;
        while (true) {
            for (const auto& barrel : Barrels()) {
                if (known.insert(barrel.get()).second) {
                    spawns.push_back({Frame(), barrel->Speed()});
                }
            }
            if (Frame() >= lastFrame) {
                return spawns;
            }
            loop().RunFrame();
        }
    }

    void RunUntilFrame(std::int64_t frame) { loop().RunFrames(static_cast<int>(frame - Frame())); }
};

TEST_F(GameControllerTest, SpawnsAtTheLevelInForceWhenEachWaitBeginsStartingAtTheRateSkillLevel) {
    // A level a second; 1.5 barrels a second at level 2, 2 at level 3, 2.5 at level 4.
    UseGameParam({{"difficultyLevelUpInterval", 1}});
    // A gun without bullets, so that no barrel loses health.
    UsePlayer({.equipId = 0, .rateLevel = 2});
    StartGame();

    // The first barrel comes once the start-up is done, in frame 5. Levels rise in the physics
    // step of frames 60 and 120, after that frame's due spawn.
    EXPECT_THAT(SpawnsUntil(175), ElementsAre(Spawn{5, 12}, Spawn{45, 12}, Spawn{85, 13}, Spawn{115, 13},
                                              Spawn{145, 14}, Spawn{169, 14}));
    EXPECT_EQ(controller().Difficulty(), 4);
    EXPECT_TRUE(LogContains("difficulty level up: 3"));
    EXPECT_TRUE(LogContains("barrel spawn interval: 0.5"));

    // One factor from [0.5, 1.5] scales health (100) and coins (2 × 100) alike.
    for (const auto& barrel : Barrels()) {
        const float factor = static_cast<float>(barrel->Health()) / 100;
        EXPECT_GE(factor, 0.5f);
        EXPECT_LE(factor, 1.5f);
        EXPECT_NEAR(static_cast<float>(barrel->Coin()) / 200, factor, 0.01f);
        EXPECT_GE(barrel->GetTransform().Position().x, GameController::kSpawnMinX);
        EXPECT_LE(barrel->GetTransform().Position().x, GameController::kSpawnMaxX);
    }
}

TEST_F(GameControllerTest, LevelsRiseOnFramesThatAreMultiplesOfTheIntervalInFramesSinceTheProgramStarted) {
    // Each game starts where the last one stopped: the count of frames is never reset.
    for (const int interval : {1, 2, 0}) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        UseGameParam({{"difficultyLevelUpInterval", interval}});
        StartGame();
        const std::int64_t framesPerLevel = 60 * interval;
        if (framesPerLevel == 0) {
            RunSeconds(10);
            EXPECT_EQ(controller().Difficulty(), 1);
            continue;
        }
        const std::int64_t nextMultiple = (Frame() / framesPerLevel + 1) * framesPerLevel;
        RunUntilFrame(nextMultiple - 1);
        EXPECT_EQ(controller().Difficulty(), 1);
        loop().RunFrame();
        EXPECT_EQ(controller().Difficulty(), 2);
        RunUntilFrame(nextMultiple + framesPerLevel);
        EXPECT_EQ(controller().Difficulty(), 3);
    }
    EXPECT_TRUE(LogContains("difficulty level up: 3"));
}

TEST_F(GameControllerTest, ABombBreaksEveryBarrelButTokenBarrelsUnlessTheGunHasTheChest) {
    for (const bool chest : {false, true}) {
        SCOPED_TRACE(chest ? "chest" : "no chest");
        UsePlayer({.rate = 4, .isChest = chest});
        StartGame();
        ClearLane();
        const auto first = PlaceBarrel(CoinReward(10), 100);
        const auto token = PlaceBarrel(TokenReward("usdt", 0.5f), 110);
        const auto bomb = PlaceBarrel(PropReward(PropType::Bomb), 120);
        const auto secondBomb = PlaceBarrel(PropReward(PropType::Bomb), 130);
        const auto last = PlaceBarrel(CoinReward(20), 140);
        std::vector<std::int32_t> coinTotals;
        const auto rewards =
            controller().OnReward.Subscribe([&](std::int32_t coin, const TokenTotals&) { coinTotals.push_back(coin); });
        const int vibrations = Engine::Device::Current().VibrationCount();
        const int coinSounds = OneShots("coin");

        bomb->Break();

        // Each barrel pays once, its own coins; the second bomb's wave finds the rest broken.
        EXPECT_TRUE(first->IsBroken() && secondBomb->IsBroken() && last->IsBroken());
        EXPECT_EQ(token->IsBroken(), chest);
        EXPECT_EQ(coinTotals.size(), chest ? 5u : 4u);
        EXPECT_EQ(controller().Coin(), first->Coin() + last->Coin());
        if (chest) {
            EXPECT_THAT(controller().Tokens(), ElementsAre(Pair("usdt", 0.5f)));
        } else {
            EXPECT_THAT(controller().Tokens(), IsEmpty());
        }
        EXPECT_EQ(Engine::Device::Current().VibrationCount(), vibrations + 2);
        EXPECT_EQ(OneShots("coin") - coinSounds, static_cast<int>(coinTotals.size()));

        // A bomb's smoke is five times as big; the others keep the template's.
        auto smokeScale = [](const Barrel& barrel) {
            return barrel.GetGameObject().GetChild(0).GetTransform().LocalScale();
        };
        EXPECT_EQ(smokeScale(*bomb), Engine::Vector3::One() * 5);
        EXPECT_EQ(smokeScale(*first), Engine::Vector3::One());
        // Coins fly under the canvas: 3 to 9 a payout.
        const auto flying = scene().Find(GameController::kCanvasName)->ChildCount();
        EXPECT_GE(flying, 3 * coinTotals.size());
        EXPECT_LE(flying, 9 * coinTotals.size());
        RunSeconds(Barrel::kRemoveDelaySeconds + 0.05);
        EXPECT_TRUE(bomb->GetGameObject().IsDestroyed());
    }
}

TEST_F(GameControllerTest, ScatterThenMultiReplacesThePatternAndRestartsItsTime) {
    UseGameParam(OnlyTheFirstBarrel());
    StartGame();
    ClearLane();
    SeenObjects bullets(loop(), scenes, "Bullet1");
    // Bullets fired from now until `seconds` have passed, per shot.
    auto bulletsPerShot = [&](double seconds) {
        const std::size_t before = bullets.Count();
        const int shotsBefore = OneShots("shot");
        RunSeconds(seconds);
        const int shots = OneShots("shot") - shotsBefore;
        return shots > 0 ? static_cast<double>(bullets.Count() - before) / shots : 0.0;
    };
    EXPECT_EQ(bulletsPerShot(1), 1);

    const std::int64_t scatterAt = Utils::Utils::GetTimestamp();
    PlaceBarrel(PropReward(PropType::Scatter, 10), 150)->Break();
    EXPECT_EQ(player().BallisticEndAt(), scatterAt + 10);
    EXPECT_EQ(bulletsPerShot(4), 3);

    const std::int64_t multiAt = Utils::Utils::GetTimestamp();
    PlaceBarrel(PropReward(PropType::Multi, 10), 150)->Break();
    EXPECT_EQ(player().BallisticEndAt(), multiAt + 10);
    // Past the Scatter's end, still within the Multi's own ten seconds.
    EXPECT_EQ(bulletsPerShot(9), 2);
    RunSeconds(1.5);
    EXPECT_EQ(bulletsPerShot(2), 1);
}

TEST_F(GameControllerTest, TwoBarrelsAtThePlayerInOneStepEndTheGameOnceASecondLaterWithTheTotals) {
    StartGame();
    ClearLane();
    // Token totals keep the order of first collection and add up in 32-bit floats.
    PlaceBarrel(TokenReward("usdt", 0.1f), 150)->Break();
    PlaceBarrel(TokenReward("weth", 0.2f), 150)->Break();
    PlaceBarrel(TokenReward("usdt", 0.2f), 150)->Break();
    const auto coins = PlaceBarrel(CoinReward(7), 150);
    coins->Break();

    int deaths = 0;
    const auto dead = player().OnPlayerDead.Subscribe([&] { ++deaths; });
    std::vector<std::pair<std::int32_t, std::vector<std::pair<std::string, float>>>> endings;
    double timeScaleInHandler = -1;
    const TokenTotals* announced = nullptr;
    const auto over = controller().OnGameOver.Subscribe([&](std::int32_t coin, const TokenTotals& tokens) {
        endings.push_back({coin, {tokens.begin(), tokens.end()}});
        timeScaleInHandler = loop().GetTime().TimeScale();
        announced = &tokens;
    });
    PlaceBarrel(CoinReward(1), 1, 10, -0.5f);
    PlaceBarrel(CoinReward(1), 1, 10, 0.5f);
    loop().RunFrames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(OneShots("dead"), 1);
    const auto character = player().GetGameObject().GetComponentInChildren<Engine::Animator>();
    EXPECT_TRUE(character->GetBool("Death_b"));
    EXPECT_EQ(character->GetInteger("DeathType_int"), 1);

    const int shots = OneShots("shot");
    RunSeconds(GameController::kGameOverDelaySeconds - 0.1);
    EXPECT_THAT(endings, IsEmpty());
    RunSeconds(0.2);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].first, coins->Coin());
    EXPECT_THAT(endings[0].second, ElementsAre(Pair("usdt", 0.1f + 0.2f), Pair("weth", 0.2f)));
    EXPECT_EQ(announced, &controller().Tokens());
    EXPECT_EQ(timeScaleInHandler, 0);
    EXPECT_EQ(loop().GetTime().TimeScale(), 1);
    EXPECT_TRUE(LogContains("GameOver"));

    // The game runs on behind the settlement; the dead player neither shoots nor dies again.
    RunSeconds(3);
    EXPECT_EQ(OneShots("shot"), shots);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(endings.size(), 1u);
    EXPECT_GT(Barrels().size(), 0u);
}

TEST_F(GameControllerTest, PauseStopsSpawnsMotionAndLevelUpsAndResumesTheWaitWhereItStopped) {
    UseGameParam({{"difficultyLevelUpInterval", 1}});
    StartGame();
    loop().RunFrames(30);  // half of the second to the next spawn
    const auto rolling = Barrels().at(0);
    const float z = rolling->GetTransform().Position().z;

    // Long enough to pass several level-up frames, and an odd length that moves which frames have
    // physics steps: frames 60 × n no longer do.
    loop().GetTime().SetTimeScale(0);
    loop().RunFrames(605);
    EXPECT_EQ(Barrels().size(), 1u);
    EXPECT_EQ(rolling->GetTransform().Position().z, z);
    EXPECT_EQ(controller().Difficulty(), 1);

    loop().GetTime().SetTimeScale(1);
    const std::int64_t resumedAt = Frame();
    const auto spawns = SpawnsUntil(resumedAt + 40);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[1].frame, resumedAt + 30);
    EXPECT_LT(rolling->GetTransform().Position().z, z);

    // The ten multiples of 60 passed while paused raise nothing. Frame 660's does, though the
    // pause has left that frame without a physics step: it counts at the next one.
    EXPECT_EQ(controller().Difficulty(), 2);
    RunUntilFrame(725);
    EXPECT_EQ(controller().Difficulty(), 3);
}

TEST_F(GameControllerTest, WithoutItsParametersTheGameSpawnsNothingAndCannotEnd) {
    Data::DataManager::Instance().SetAppConfig(Json{{"support-tokens", "usdt"}});
    scenes.LoadScene(GameScene::kName);
    RunSeconds(3);

    EXPECT_TRUE(LogContains("the game cannot start without its parameters"));
    EXPECT_THAT(Barrels(), IsEmpty());
    EXPECT_FALSE(player().IsDead());
    EXPECT_EQ(controller().Difficulty(), 1);
}

}  // namespace
}  // namespace Torvane::Game
