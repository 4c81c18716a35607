/*
 * Checks the game configuration from its JSON text to the rewards drawn from it. One fixture holds
 * a full configuration; the tests patch copies of it, build a GameParam and ask for intervals,
 * speeds, healths and rewards at a given difficulty. Rewards are random, so the sampling tests
 * install a seed source for the length of a scope, which makes their counts repeat from run to
 * run. A reward is decided in steps: prop or not, then token or coins, then a weighted draw from
 * the matching table.
 */
#include "src/model/GameParam.h"

#include "src/model/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Torvane::Model {
namespace {

// The token balance of "weth" is a text on purpose, since numbers may arrive in either form. The
// fractions 0.5 and 0.25 are exact in binary, which lets later tests compare derived floats with
// plain equality.
const Json kGameParam = Json::parse(R"({
    "difficultyLevelUpInterval": 10,
    "barrelSpawnSpeedBase": 0.5,
    "barrelSpawnSpeedIncr": 0.25,
    "barrelSpeedBase": 20,
    "barrelSpeedIncr": 0.5,
    "barrelHealthBase": 10,
    "barrelHealthIncr": 2,
    "barrelCoinBase": 4,
    "barrelCoinIncrease": 3,
    "barrelTokenRate": 0.5,
    "barrelTokenParams": [
        {"symbol": "usdt", "balance": 0.01, "balanceIncr": 0.002, "weight": 3},
        {"symbol": "weth", "balance": "0.0001", "balanceIncr": 0, "weight": 1}
    ],
    "barrelPropRate": 0.25,
    "barrelPropParams": [
        {"prop": 1, "duration": 15, "weight": 2},
        {"prop": 3, "duration": 0, "weight": 1}
    ]
})");

// The fixture with some members replaced.
GameParam With(const Json& changes) {
    // Works on a copy, so the shared fixture stays as it is. A merge patch replaces an array as a
    // whole: a test that changes one table entry has to supply the entire table. A null in the
    // patch would remove the member instead of setting it to null.
    Json json = kGameParam;
    json.merge_patch(changes);
    return GameParam(json);
}

// Rewards of `count` calls, each seeded by the next of 1, 2, 3, ...
std::vector<BarrelReward> Draws(const GameParam& param, int count, std::int32_t difficulty = 0) {
    // The counter is local and the seed source is uninstalled on return, so each call of Draws
    // starts again at seed 1. Two calls with equal arguments therefore give equal lists.
    std::uint64_t seed = 0;
    const RandomSource::ScopedSeedSource seeds([&] { return ++seed; });
    std::vector<BarrelReward> rewards;
    for (int i = 0; i < count; ++i) {
        rewards.push_back(param.GetBarrelReward(difficulty));
    }
    return rewards;
}

TEST(GameParamTest, ReadsEveryMemberAndBothTablesInOrderFromTheConfigurationText) {
    const GameParam param = GameParam::FromJsonText(kGameParam.dump());

    EXPECT_EQ(param.DifficultyLevelUpInterval, 10);
    EXPECT_EQ(param.BarrelSpawnSpeedBase, 0.5f);
    EXPECT_EQ(param.BarrelSpawnSpeedIncr, 0.25f);
    EXPECT_EQ(param.BarrelSpeedBase, 20.0f);
    EXPECT_EQ(param.BarrelSpeedIncr, 0.5f);
    EXPECT_EQ(param.BarrelHealthBase, 10);
    EXPECT_EQ(param.BarrelHealthIncr, 2);
    EXPECT_EQ(param.BarrelCoinBase, 4);
    EXPECT_EQ(param.BarrelCoinIncrease, 3);
    EXPECT_EQ(param.BarrelTokenRate, 0.5f);
    EXPECT_EQ(param.BarrelPropRate, 0.25f);
    ASSERT_EQ(param.BarrelTokenParams.size(), 2u);
    EXPECT_EQ(param.BarrelTokenParams[0].Symbol, "usdt");
    // Compared with a float literal: 0.01 has no exact binary form, and the double 0.01 would
    // differ from the float field.
    EXPECT_EQ(param.BarrelTokenParams[0].Balance, 0.01f);
    EXPECT_EQ(param.BarrelTokenParams[0].BalanceIncr, 0.002f);
    EXPECT_EQ(param.BarrelTokenParams[0].Weight, 3);
    EXPECT_EQ(param.BarrelTokenParams[1].Symbol, "weth");
    EXPECT_EQ(param.BarrelTokenParams[1].Balance, 0.0001f);
    ASSERT_EQ(param.BarrelPropParams.size(), 2u);
    EXPECT_EQ(param.BarrelPropParams[0].Prop, PropType::Multi);
    EXPECT_EQ(param.BarrelPropParams[0].Duration, 15);
    EXPECT_EQ(param.BarrelPropParams[0].Weight, 2);
    EXPECT_EQ(param.BarrelPropParams[1].Prop, PropType::Bomb);
}

TEST(GameParamTest, EveryMemberIsRequiredAndTheErrorNamesIt) {
    // Pairs the place to erase with the path expected in the error. The two notations differ for
    // table entries: "/barrelTokenParams/1/weight" is reported as "barrelTokenParams[1].weight".
    std::vector<std::pair<Json::json_pointer, std::string>> members;
    for (const auto& [key, value] : kGameParam.items()) {
        members.emplace_back(Json::json_pointer("/" + key), key);
    }
    for (const char* key : {"symbol", "balance", "balanceIncr", "weight"}) {
        members.emplace_back(Json::json_pointer(std::string("/barrelTokenParams/1/") + key),
                             std::string("barrelTokenParams[1].") + key);
    }
    for (const char* key : {"prop", "duration", "weight"}) {
        members.emplace_back(Json::json_pointer(std::string("/barrelPropParams/0/") + key),
                             std::string("barrelPropParams[0].") + key);
    }
    // Guards the loops above: the fixture has 13 members at the top, a token entry has 4 and a
    // prop entry has 3. A member added to the fixture breaks this count until it is updated.
    ASSERT_EQ(members.size(), 13u + 4u + 3u);

    for (const auto& [pointer, member] : members) {
        Json json = kGameParam;
        // Erasing goes through the parent object, because a JSON pointer can address a value but
        // the removal needs the container and the key.
        json[pointer.parent_pointer()].erase(pointer.back());
        try {
            GameParam::FromJsonText(json.dump());
            ADD_FAILURE() << "built without " << member;
        } catch (const FormatError& error) {
            // FromJsonText puts "game-param." in front of the path, so a message tells which
            // document was at fault.
            EXPECT_EQ(error.Member(), "game-param." + member);
            EXPECT_TRUE(error.IsMissing()) << error.what();
        }
    }
}

TEST(GameParamTest, ValuesThatDoNotConvertAndTextsThatAreNoObjectFail) {
    struct Case {
        std::string text;
        std::string member;
    };
    // Returns text rather than a GameParam, since the cases below must fail inside FromJsonText,
    // within the try block.
    const auto with = [](const Json& changes) {
        Json json = kGameParam;
        json.merge_patch(changes);
        return json.dump();
    };
    // The null is set inside a copy of the array. Given directly as a member of the patch object
    // it would delete that member, whereas an array is taken over whole, with the nulls in its
    // entries.
    Json nullSymbol = kGameParam["barrelTokenParams"];
    nullSymbol[0]["symbol"] = nullptr;
    Json fractionalDuration = kGameParam["barrelPropParams"];
    fractionalDuration[1]["duration"] = 1.5;
    // When a single member is bad the error carries its full path. When the text is cut short,
    // empty or an array at the top there is no member to blame, and the path is just "game-param".
    const Case cases[] = {
        {with({{"barrelHealthBase", "ten"}}), "game-param.barrelHealthBase"},
        {with({{"barrelPropRate", true}}), "game-param.barrelPropRate"},
        {with({{"barrelTokenParams", Json::object()}}), "game-param.barrelTokenParams"},
        {with({{"barrelTokenParams", nullSymbol}}), "game-param.barrelTokenParams[0].symbol"},
        {with({{"barrelPropParams", fractionalDuration}}), "game-param.barrelPropParams[1].duration"},
        {"{\"difficultyLevelUpInterval\": ", "game-param"},
        {"", "game-param"},
        {"[1, 2]", "game-param"},
    };
    for (const auto& c : cases) {
        try {
            GameParam::FromJsonText(c.text);
            ADD_FAILURE() << "built from " << c.text;
        } catch (const FormatError& error) {
            EXPECT_EQ(error.Member(), c.member) << error.what();
        }
    }
}

// The formulas are linear in the difficulty: the interval is 1 / (base + increase × difficulty),
// speed and health are base + increase × difficulty, and coins are twice such a sum. At difficulty
// 1 the fixture gives 1 / 0.75, 20.5, 12 and 2 × (4 + 3) = 14.
TEST(GameParamTest, DifficultySetsTheSpawnIntervalSpeedHealthAndCoins) {
    struct Case {
        Json changes;
        std::int32_t difficulty;
        float interval;
        float speed;
        std::int32_t health;
        std::int32_t coin;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // The last case has negative increases and pins that results are not clamped: health is 10 - 4
    // × 5 = -10 and coins are 2 × (4 - 2 × 5) = -12.
    const Case cases[] = {
        {Json::object(), 0, 2.0f, 20.0f, 10, 8},
        {Json::object(), 1, 1.0f / 0.75f, 20.5f, 12, 14},
        // Health 10 + 3 × 2; coins twice 4 + 3 × 3.
        {Json::object(), 3, 1.0f / 1.25f, 21.5f, 16, 26},
        {Json::object(), 4, 1.0f / 1.5f, 22.0f, 18, 32},
        // A base of 5 coins with an increase of 1 pays 12, not 6, at difficulty 1.
        {{{"barrelCoinBase", 5}, {"barrelCoinIncrease", 1}}, 1, 1.0f / 0.75f, 20.5f, 12, 12},
        // A spawn rate that reaches 0 waits for ever.
        {{{"barrelSpawnSpeedBase", 1}, {"barrelSpawnSpeedIncr", -0.25}}, 4, infinity, 22.0f, 18, 32},
        {{{"barrelHealthIncr", -4}, {"barrelCoinIncrease", -2}, {"barrelSpeedIncr", -1.5}},
         5,
         1.0f / 1.75f,
         12.5f,
         -10,
         -12},
    };
    for (const auto& c : cases) {
        Json changes = c.changes;
        // With both rates at 0 the reward has to be coins, so the comparison below does not depend
        // on the random draw.
        changes.merge_patch({{"barrelPropRate", 0}, {"barrelTokenRate", 0}});
        const GameParam param = With(changes);
        SCOPED_TRACE(changes.dump() + " at difficulty " + std::to_string(c.difficulty));

        EXPECT_EQ(param.GetBarrelSpawnInterval(c.difficulty), c.interval);
        EXPECT_EQ(param.GetBarrelSpeed(c.difficulty), c.speed);
        EXPECT_EQ(param.GetBarrelHealth(c.difficulty), c.health);
        const BarrelReward reward = param.GetBarrelReward(c.difficulty);
        // The members left out keep their defaults, so this also checks that a coin barrel carries
        // no prop and no token.
        EXPECT_EQ(reward, (BarrelReward{.Coin = c.coin}));
    }
}

TEST(GameParamTest, PropAndTokenBarrelsCarryTheirTableEntry) {
    // A rate of 1 and a table of one entry remove all chance. The duration stays 12 at difficulty
    // 7, and the expected reward has no coins beside the prop.
    const GameParam props = With(
        {{"barrelPropRate", 1}, {"barrelPropParams", Json::array({{{"prop", 2}, {"duration", 12}, {"weight", 1}}})}});
    EXPECT_EQ(props.GetBarrelReward(7), (BarrelReward{.Prop = PropType::Scatter, .PropDuration = 12}));

    // The prop rate must be 0 here because the prop is decided before the token; with the
    // fixture's 0.25 some draws would end as props.
    const GameParam tokens =
        With({{"barrelPropRate", 0},
              {"barrelTokenRate", 1},
              {"barrelTokenParams",
               Json::array({{{"symbol", "usdt"}, {"balance", 0.3}, {"balanceIncr", 0.1}, {"weight", 1}}})}});
    // At difficulty 0 the balance is the entry's own, exactly; the amount is not doubled like coins.
    EXPECT_EQ(tokens.GetBarrelReward(0), (BarrelReward{.Symbol = "usdt", .Balance = 0.3f}));
    // The expected value is computed in float and in the same order as balance + increase ×
    // difficulty, since the comparison is exact and a literal 0.6f could differ in the last bit.
    EXPECT_EQ(tokens.GetBarrelReward(3), (BarrelReward{.Symbol = "usdt", .Balance = 0.3f + 0.1f * 3.0f}));
}

TEST(GameParamTest, RatesDecideTheKindOfBarrel) {
    // Sorts each reward into one of three slots. The prop is looked at first, then the symbol, and
    // whatever has neither counts as coins, so an empty reward would be counted as coins too.
    const auto countKinds = [](const std::vector<BarrelReward>& rewards) {
        std::array<int, 3> kinds{};  // prop, token, coin
        for (const auto& reward : rewards) {
            ++kinds[reward.Prop != PropType::None ? 0 : reward.Symbol ? 1 : 2];
        }
        return kinds;
    };
    // The token rate is still 0.5 here, yet no token appears: a prop rate of 1 leaves nothing for
    // the second decision.
    EXPECT_EQ(countKinds(Draws(With({{"barrelPropRate", 1}}), 500)), (std::array<int, 3>{500, 0, 0}));
    EXPECT_EQ(countKinds(Draws(With({{"barrelPropRate", 0}, {"barrelTokenRate", 0}}), 500)),
              (std::array<int, 3>{0, 0, 500}));

    // A token is drawn only among the barrels without a prop: 0.25, 0.75 × 0.5 and the rest.
    const auto kinds = countKinds(Draws(GameParam(kGameParam), 8000));
    // The seeds are fixed, so this cannot fail by bad luck on a later run. With 8000 draws the
    // standard deviation of a share is about 0.005, which leaves the margin of 0.02 wide enough
    // for a correct generator.
    EXPECT_NEAR(kinds[0] / 8000.0, 0.25, 0.02);
    EXPECT_NEAR(kinds[1] / 8000.0, 0.375, 0.02);
    EXPECT_NEAR(kinds[2] / 8000.0, 0.375, 0.02);
}

TEST(GameParamTest, AWeightedDrawTakesTheFirstEntryWhoseRunningWeightPassesIt) {
    const GameParam param = With({{"barrelPropRate", 1},
                                  {"barrelPropParams",
                                   {{{"prop", 1}, {"duration", 1}, {"weight", 1}},
                                    {{"prop", 2}, {"duration", 2}, {"weight", 0}},
                                    {{"prop", 3}, {"duration", 3}, {"weight", 3}}}}});
    // Must be a reference: the cases compare addresses of entries, and a copied table would have
    // other addresses.
    const auto& table = param.BarrelPropParams;
    const struct {
        std::int64_t r;
        const PropParam* taken;
    } cases[] = {{0, &table[0]}, {1, &table[2]}, {2, &table[2]}, {3, &table[2]}, {4, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameParam::EntryAtDraw(table, c.r), c.taken) << c.r;
    }
    EXPECT_EQ(GameParam::EntryAtDraw(std::vector<PropParam>{}, 0), nullptr);

    // Draws come from [0, 4): a quarter take the first entry, none the middle one, every one takes one.
    std::array<int, 4> taken{};
    for (const auto& reward : Draws(param, 4000)) {
        ++taken[static_cast<std::size_t>(reward.Prop)];
    }
    EXPECT_EQ(taken[0], 0);
    EXPECT_EQ(taken[2], 0);
    EXPECT_NEAR(taken[1] / 4000.0, 0.25, 0.02);
}

TEST(GameParamTest, ATableWithNothingToTakeLeavesTheRewardEmpty) {
    // Two entries whose weights add up to 0 must behave like an empty table, with no entry passing
    // any draw.
    const Json zeroWeights = {{{"symbol", "usdt"}, {"balance", 1}, {"balanceIncr", 1}, {"weight", 0}},
                              {{"symbol", "weth"}, {"balance", 1}, {"balanceIncr", 1}, {"weight", 0}}};
    for (const Json& table : {Json::array(), zeroWeights}) {
        const GameParam tokens = With({{"barrelPropRate", 0}, {"barrelTokenRate", 1}, {"barrelTokenParams", table}});
        for (const auto& reward : Draws(tokens, 50, 3)) {
            // Once the barrel is decided to be a token barrel, an unusable table does not turn it
            // into a coin barrel. At difficulty 3 coins would have paid 26, but the reward stays
            // at its defaults.
            EXPECT_EQ(reward, BarrelReward{}) << table.dump();
        }
    }
    // The same holds for props: the empty table ends the decision, although the fixture's token
    // rate of 0.5 would allow a token next.
    const GameParam props = With({{"barrelPropRate", 1}, {"barrelPropParams", Json::array()}});
    EXPECT_EQ(props.GetBarrelReward(3), BarrelReward{});
}

TEST(GameParamTest, ANegativeTotalWeightIsAConfigurationError) {
    // The weights add up to 1 - 2 = -1. Building the configuration succeeds, as this line is
    // outside the expectation; the error comes when a reward is drawn.
    const GameParam props =
        With({{"barrelPropRate", 1},
              {"barrelPropParams",
               {{{"prop", 1}, {"duration", 1}, {"weight", 1}}, {{"prop", 3}, {"duration", 1}, {"weight", -2}}}}});
    EXPECT_THROW(props.GetBarrelReward(0), std::runtime_error);
}

TEST(GameParamTest, EachRewardDrawsFromAGeneratorOfItsOwnSeededFromTheSeedSource) {
    int seedsTaken = 0;
    {
        // The same seed every time: calls that shared a generator would go on drawing.
        const RandomSource::ScopedSeedSource seeds([&] {
            ++seedsTaken;
            return 42u;
        });
        const GameParam param(kGameParam);
        // A source given its seed directly does not ask the seed source, so it leaves seedsTaken
        // at 0 and serves as the reference for seed 42.
        RandomSource fromSeed(42);
        const BarrelReward first = param.GetBarrelReward(2, fromSeed);
        for (int i = 0; i < 20; ++i) {
            // Each call starts a new generator at seed 42 and must repeat the first reward. A
            // generator kept between calls would move on and give different rewards within 20
            // calls.
            EXPECT_EQ(param.GetBarrelReward(2), first);
        }
    }
    // One seed per call without a generator argument. The call that was handed fromSeed took none,
    // which is why the count is 20 and not 21.
    EXPECT_EQ(seedsTaken, 20);

    // Fixed seeds replay a game; other seeds give other draws.
    const GameParam param(kGameParam);
    EXPECT_EQ(Draws(param, 200, 4), Draws(param, 200, 4));
    std::uint64_t seed = 1000;
    // Stays installed to the end of the test. Draws installs its own source on top for the length
    // of its call, so the last comparison is still between seeds from 1001 and seeds from 1.
    const RandomSource::ScopedSeedSource others([&] { return ++seed; });
    std::vector<BarrelReward> otherDraws;
    for (int i = 0; i < 200; ++i) {
        otherDraws.push_back(param.GetBarrelReward(4));
    }
    EXPECT_NE(otherDraws, Draws(param, 200, 4));
}

}  // namespace
}  // namespace Torvane::Model
