#include "server/economy/GameBudget.h"

#include "src/model/GameParam.h"
#include "src/model/RandomSource.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

Json ShippedGameParam() { return Testing::ShippedDocument()["game_param"]; }

struct Totals {
    double seconds = 0;
    std::int64_t coin = 0;
    std::map<std::string, double> tokens;
};

// One game as the client plays it at 60 frames a second, every barrel broken: the first barrel at
// once, the next when the spawn interval of the level at the wait's start has passed (on the
// first frame at or after it), a level more whenever the frame count (not reset for a game) is a
// multiple of the level-up interval. `greedy`: every barrel pays the most coins one can.
Totals Play(const Model::GameParam& game, int startDifficulty, int frames, int frameCountAtStart, bool greedy,
            Model::RandomSource& random) {
    const int levelUpFrames = 60 * game.DifficultyLevelUpInterval;
    Totals totals;
    totals.seconds = frames / 60.0;
    int difficulty = startDifficulty;
    int nextSpawn = 0;
    std::map<std::string, float> tokens;
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0 && levelUpFrames > 0 && (frameCountAtStart + frame) % levelUpFrames == 0) {
            ++difficulty;
        }
        if (frame != nextSpawn) {
            continue;
        }
        const auto reward = game.GetBarrelReward(difficulty, random);
        const float factor = greedy ? 1.5f : random.NextFloat(0.5f, 1.5f);
        if (greedy) {
            totals.coin += static_cast<std::int32_t>(
                factor * static_cast<float>(2 * (game.BarrelCoinBase + difficulty * game.BarrelCoinIncrease)));
        } else if (reward.Symbol) {
            tokens[*reward.Symbol] += reward.Balance;
        } else {
            totals.coin += static_cast<std::int32_t>(factor * static_cast<float>(reward.Coin));
        }
        nextSpawn = frame + static_cast<int>(std::ceil(game.GetBarrelSpawnInterval(difficulty) * 60.0 - 1e-6));
    }
    for (const auto& [symbol, amount] : tokens) {
        totals.tokens[symbol] = amount;  // widened, as the settlement sends it
    }
    return totals;
}

TEST(GameBudgetTest, AcceptsEveryGameTheClientCanPlay) {
    const Json param = ShippedGameParam();
    const auto game = Model::GameParam::FromJsonText(param.dump());
    const GameBudget budget(param);
    Model::RandomSource random(11);

    for (int run = 0; run < 300; ++run) {
        const int startDifficulty = 1 + static_cast<int>(random.NextInt(0, 10));
        const int frames = static_cast<int>(random.NextInt(0, 60 * 900));
        const int frameCount = static_cast<int>(random.NextInt(0, 600));
        const bool greedy = run % 3 == 0;
        const Totals totals = Play(game, startDifficulty, frames, frameCount, greedy, random);

        const auto refusal = budget.Check(startDifficulty, totals.seconds, totals.coin, totals.tokens);
        EXPECT_FALSE(refusal) << *refusal << " (" << (greedy ? "greedy" : "honest") << " run " << run << ")";
    }
}

TEST(GameBudgetTest, RefusesMoreThanTheGameCanHavePaid) {
    const Json param = ShippedGameParam();
    const auto game = Model::GameParam::FromJsonText(param.dump());
    const GameBudget budget(param);
    Model::RandomSource random(12);

    for (const int seconds : {60, 300, 1800}) {
        // The most a game can pay: every barrel of the fastest schedule a coin barrel at its best.
        const Totals best = Play(game, 3, 60 * seconds, 600 - 1, true, random);
        EXPECT_FALSE(budget.Check(3, seconds, best.coin, {})) << seconds;
        EXPECT_TRUE(budget.Check(3, seconds, best.coin * 13 / 10, {})) << seconds;
    }
    // Amounts that fit one by one, but not together: coins and tokens share the barrels.
    const Totals best = Play(game, 3, 60 * 60, 600 - 1, true, random);
    const double usdt = 0.8 * static_cast<double>(budget.MaxBarrels(3, 60)) * (0.01 + 0.002 * 3);
    EXPECT_FALSE(budget.Check(3, 60, 0, {{"usdt", usdt}}));
    EXPECT_TRUE(budget.Check(3, 60, best.coin, {{"usdt", usdt}}));
    EXPECT_EQ(budget.MaxBarrels(1, 0), 1);
    EXPECT_EQ(budget.Check(1, 60, 0, {{"doge", 0.0}}), "the game pays no doge");
}

TEST(GameBudgetTest, KnowsWhatAGameOfTheseParametersNeverPays) {
    Json param = ShippedGameParam();
    param["barrelTokenRate"] = 0;
    param["difficultyLevelUpInterval"] = 0;
    const GameBudget noTokens(param);
    param["barrelPropRate"] = 1;
    const GameBudget onlyProps(param);

    EXPECT_EQ(noTokens.MaxDifficulty(4, 3600), 4) << "no level-ups";
    EXPECT_EQ(noTokens.MaxBarrels(4, 10), 1 + static_cast<int>(std::floor(10 * (0.5 + 0.05 * 4))));
    EXPECT_EQ(noTokens.Check(4, 60, 0, {{"usdt", 0.01}}), "the game pays no usdt");
    EXPECT_FALSE(noTokens.Check(4, 60, 20, {}));
    EXPECT_EQ(onlyProps.Check(4, 60, 1, {}), "the game pays no coins");
}

}  // namespace
}  // namespace Torvane::DevServer
