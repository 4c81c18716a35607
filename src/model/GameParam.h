#pragma once

#include "src/model/BarrelReward.h"
#include "src/model/JsonReader.h"
#include "src/model/PropParam.h"
#include "src/model/TokenParam.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Torvane::Model {

class RandomSource;

// The difficulty curve and reward tables of a game, as the server configures them under
// "game-param". A level `difficulty` decides how often barrels come, how fast they roll, how much
// they take and what they pay.
struct GameParam {
    // Every member is required: a missing one, or one that does not convert, throws FormatError.
    explicit GameParam(const Json& json);
    // The configuration entry "game-param" holds the object as a JSON text. Errors name their
    // member from "game-param" down.
    static GameParam FromJsonText(std::string_view text);

    // Seconds between two barrels; infinite where the spawn rate reaches 0.
    float GetBarrelSpawnInterval(std::int32_t difficulty) const;
    // World units per second.
    float GetBarrelSpeed(std::int32_t difficulty) const;
    std::int32_t GetBarrelHealth(std::int32_t difficulty) const;
    // A prop with chance BarrelPropRate, else a token with chance BarrelTokenRate, else coins; each
    // call draws from a generator of its own. Throws std::runtime_error when a table it draws from
    // has a negative total weight.
    BarrelReward GetBarrelReward(std::int32_t difficulty) const;
    // The same draw from the caller's generator.
    BarrelReward GetBarrelReward(std::int32_t difficulty, RandomSource& random) const;

    // The entry a draw `r` from [0, total weight) selects: the first whose running sum of weights
    // exceeds r. Ties go to the earlier entry, an entry of weight 0 is never taken, and an empty
    // table or one of weights 0 gives none.
    template <class Entry>
    static const Entry* EntryAtDraw(const std::vector<Entry>& table, std::int64_t r) {
        std::int64_t runningSum = 0;
        for (const Entry& entry : table) {
            runningSum += entry.Weight;
            if (r < runningSum) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Seconds (of 60 frames each) between two difficulty level-ups.
    std::int32_t DifficultyLevelUpInterval;
    // Barrels per second.
    float BarrelSpawnSpeedBase;
    float BarrelSpawnSpeedIncr;
    float BarrelSpeedBase;
    float BarrelSpeedIncr;
    std::int32_t BarrelHealthBase;
    std::int32_t BarrelHealthIncr;
    std::int32_t BarrelCoinBase;
    std::int32_t BarrelCoinIncrease;
    // Chance of a token among the barrels without a prop.
    float BarrelTokenRate;
    std::vector<TokenParam> BarrelTokenParams;
    float BarrelPropRate;
    std::vector<PropParam> BarrelPropParams;
};

}  // namespace Torvane::Model
