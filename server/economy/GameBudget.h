#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Torvane::DevServer {

// The most a game can pay, from the game parameters the client plays with. Barrels come one at
// once and then one per spawn interval, at a difficulty that starts at the player's rate level
// and rises one level per level-up interval (the first rise may come at any moment of the first
// interval). Each barrel pays one thing: coins (at most 1.5 × 2 × (base + level × increase)) or
// one token's amount (at most balance + level × increase) or a power-up. A result is plausible
// only when
// - its coins are no more than every barrel that can have come paying its best coins, and each
//   token's amount likewise, level by level;
// - the barrels it needs, each counted at the best it could pay at the highest level reached,
//   are no more than the barrels that can have come (coins and tokens share them).
class GameBudget {
public:
    // `gameParam`: the checked "game_param" object of the server's settings.
    explicit GameBudget(const nlohmann::ordered_json& gameParam);

    // The most barrels a game of `seconds` starting at `startDifficulty` can have spawned.
    std::int64_t MaxBarrels(int startDifficulty, double seconds) const;
    // The highest difficulty such a game can reach.
    int MaxDifficulty(int startDifficulty, double seconds) const;

    // Nothing when the result fits such a game, else why it does not (for the log). Token
    // symbols the game does not pay are refused too.
    std::optional<std::string> Check(int startDifficulty, double seconds, std::int64_t coin,
                                     const std::map<std::string, double>& tokens) const;

private:
    struct Token {
        double balance = 0;
        double balanceIncrease = 0;
        bool drawn = false;  // has weight, and token barrels come at all
    };

    double SpawnRate(int difficulty) const { return _spawnBase + _spawnIncrease * difficulty; }
    double BestCoin(int difficulty) const;
    // Calls `visit(level, barrels)` for each level the game passes through, with the most
    // barrels that can come while it lasts.
    void ForEachLevel(int startDifficulty, double seconds, const std::function<void(int, std::int64_t)>& visit) const;

    int _levelUpSeconds;
    double _spawnBase;
    double _spawnIncrease;
    std::int64_t _coinBase;
    std::int64_t _coinIncrease;
    bool _coinsDrawn;  // coin barrels come at all
    std::map<std::string, Token> _tokens;
};

}  // namespace Torvane::DevServer
