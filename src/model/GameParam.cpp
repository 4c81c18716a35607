/*
 * Turns the server's "game-param" JSON into a difficulty curve and reward tables, then answers
 * what a barrel is like at a given level. Loading gives a complete object or throws. After that
 * the getters only read the members: spawn rate, speed, health and coins are each a base plus an
 * increment times the difficulty. Reward draws come in a fixed order, the prop chance before the
 * token chance, with a weighted table draw after a hit.
 */
#include "src/model/GameParam.h"

#include "engine/core/JsonText.h"
#include "src/model/RandomSource.h"

#include <stdexcept>
#include <string>

namespace Torvane::Model {
namespace {

constexpr std::string_view kConfigEntry = "game-param";

// 32-bit arithmetic that wraps at the ends instead of overflowing.
std::int32_t Wrapped(std::int64_t value) { return static_cast<std::int32_t>(value); }

// With weights 2, 0 and 3 the total is 5: draws 0 and 1 pick the first entry, 2 to 4 the third.
// The result points into `table`, so it lasts only as long as the table stays unchanged.
template <class Entry>
const Entry* DrawEntry(const std::vector<Entry>& table, std::string_view tableName, RandomSource& random) {
    std::int64_t total = 0;
    for (const Entry& entry : table) {
        total += entry.Weight;
    }
    if (total < 0) {
        throw std::runtime_error("the weights of \"" + std::string(tableName) + "\" in \"" + std::string(kConfigEntry) +
                                 "\" add up to " + std::to_string(total) + "; weights must be zero or positive");
    }
    return GameParam::EntryAtDraw(table, random.NextInt(0, total));
}

}  // namespace

GameParam::GameParam(const Json& json)
    : DifficultyLevelUpInterval(ReadInt(json, "difficultyLevelUpInterval")),
      BarrelSpawnSpeedBase(ReadFloat(json, "barrelSpawnSpeedBase")),
      BarrelSpawnSpeedIncr(ReadFloat(json, "barrelSpawnSpeedIncr")),
      BarrelSpeedBase(ReadFloat(json, "barrelSpeedBase")),
      BarrelSpeedIncr(ReadFloat(json, "barrelSpeedIncr")),
      BarrelHealthBase(ReadInt(json, "barrelHealthBase")),
      BarrelHealthIncr(ReadInt(json, "barrelHealthIncr")),
      BarrelCoinBase(ReadInt(json, "barrelCoinBase")),
      BarrelCoinIncrease(ReadInt(json, "barrelCoinIncrease")),
      BarrelTokenRate(ReadFloat(json, "barrelTokenRate")),
      BarrelTokenParams(ReadRecords<TokenParam>(json, "barrelTokenParams")),
      BarrelPropRate(ReadFloat(json, "barrelPropRate")),
      BarrelPropParams(ReadRecords<PropParam>(json, "barrelPropParams")) {}

GameParam GameParam::FromJsonText(std::string_view text) {
    Json json;
    try {
        json = Engine::ParseJson(text);
    } catch (const Engine::JsonTextError& error) {
        // Rethrown as FormatError so that bad JSON text and bad members reach the caller as one
        // type.
        throw FormatError(std::string(kConfigEntry), "the text of a JSON object", error.what());
    }
    // Without this check an array or a number would be reported as a missing first member, since
    // FindMember finds nothing in a non-object.
    Detail::RequireObject(json, std::string(kConfigEntry));
    return Detail::Build<GameParam>(json, std::string(kConfigEntry));
}

float GameParam::GetBarrelSpawnInterval(std::int32_t difficulty) const {
    // The configuration gives a rate; a rate of 0 waits for ever.
    return 1.0f / (BarrelSpawnSpeedBase + BarrelSpawnSpeedIncr * static_cast<float>(difficulty));
}

float GameParam::GetBarrelSpeed(std::int32_t difficulty) const {
    return BarrelSpeedBase + BarrelSpeedIncr * static_cast<float>(difficulty);
}

std::int32_t GameParam::GetBarrelHealth(std::int32_t difficulty) const {
    // Widening before the multiplication keeps the product of two 32-bit values exact; only the
    // final sum is wrapped.
    return Wrapped(BarrelHealthBase + static_cast<std::int64_t>(difficulty) * BarrelHealthIncr);
}

BarrelReward GameParam::GetBarrelReward(std::int32_t difficulty) const {
    RandomSource random;
    return GetBarrelReward(difficulty, random);
}

BarrelReward GameParam::GetBarrelReward(std::int32_t difficulty, RandomSource& random) const {
    BarrelReward reward;
    if (random.NextDouble() < static_cast<double>(BarrelPropRate)) {
        if (const PropParam* prop = DrawEntry(BarrelPropParams, "barrelPropParams", random)) {
            reward.Prop = prop->Prop;
            reward.PropDuration = prop->Duration;
        }
        // A prop hit ends the draw even when the table gives no entry; it does not fall through to
        // tokens or coins.
        return reward;
    }
    // Reached only without a prop: rates of 0.2 for props and 0.5 for tokens make a token's
    // overall chance 0.8 * 0.5 = 0.4.
    if (random.NextDouble() < static_cast<double>(BarrelTokenRate)) {
        if (const TokenParam* token = DrawEntry(BarrelTokenParams, "barrelTokenParams", random)) {
            reward.Symbol = token->Symbol;
            reward.Balance = token->Balance + token->BalanceIncr * static_cast<float>(difficulty);
        }
        return reward;
    }
    // Coin barrels pay double the configured amount.
    const std::int32_t coin = Wrapped(BarrelCoinBase + static_cast<std::int64_t>(difficulty) * BarrelCoinIncrease);
    // Base 10, increase 5 and difficulty 3 give 25, paid as 50. The doubling can overflow by
    // itself, so it is widened and wrapped again.
    reward.Coin = Wrapped(2 * static_cast<std::int64_t>(coin));
    return reward;
}

}  // namespace Torvane::Model
