/*
 * Sets an upper bound on what a game can have paid and tests a claimed result against it. The
 * constructor reduces the game parameters to what a barrel can bring at best, and ForEachLevel
 * turns a start difficulty and a length into the most spawns of each level. MaxBarrels adds those
 * up; Check also multiplies them by the best payout of the level. Check then tests coins and each
 * token alone, and last all of them together against the barrels they share.
 */
#include "server/economy/GameBudget.h"

#include <cmath>

namespace Torvane::DevServer {
namespace {

// The client sums amounts in 32-bit floats; this covers their rounding over a long game.
constexpr double kRoundingSlack = 1e-3;
// A barrel's coins are its drawn coins scaled by a factor of at most this.
constexpr double kMaxCoinFactor = 1.5;

}  // namespace

GameBudget::GameBudget(const nlohmann::ordered_json& gameParam)
    : _levelUpSeconds(gameParam["difficultyLevelUpInterval"].get<int>()),
      _spawnBase(gameParam["barrelSpawnSpeedBase"].get<double>()),
      _spawnIncrease(gameParam["barrelSpawnSpeedIncr"].get<double>()),
      _coinBase(gameParam["barrelCoinBase"].get<std::int64_t>()),
      _coinIncrease(gameParam["barrelCoinIncrease"].get<std::int64_t>()) {
    const double propRate = gameParam["barrelPropRate"].get<double>();
    const double tokenRate = gameParam["barrelTokenRate"].get<double>();
    // Props are drawn before tokens and tokens before coins, so a rate of 1 at either step leaves
    // no barrel for coins.
    _coinsDrawn = propRate < 1 && tokenRate < 1;
    // A symbol listed more than once becomes one entry with the highest balance and the highest
    // increase, even when they come from different items. A symbol that is not drawn is kept too,
    // so Check knows it and allows it an amount of 0.
    for (const auto& token : gameParam["barrelTokenParams"]) {
        auto& entry = _tokens[token["symbol"].get<std::string>()];
        entry.balance = std::max(entry.balance, token["balance"].get<double>());
        entry.balanceIncrease = std::max(entry.balanceIncrease, token["balanceIncr"].get<double>());
        entry.drawn = entry.drawn || (propRate < 1 && tokenRate > 0 && token["weight"].get<int>() > 0);
    }
}

int GameBudget::MaxDifficulty(int startDifficulty, double seconds) const {
    // An interval of 0 means the difficulty does not rise, and it must not reach the division
    // below.
    if (_levelUpSeconds == 0) {
        return startDifficulty;
    }
    // With an interval of 30 s, a game of 65 s from difficulty 2 reaches at most 2 + 1 + 2 = 5.
    return startDifficulty + 1 + static_cast<int>(std::floor(std::max(seconds, 0.0) / _levelUpSeconds));
}

void GameBudget::ForEachLevel(int startDifficulty, double seconds,
                              const std::function<void(int, std::int64_t)>& visit) const {
    seconds = std::max(seconds, 0.0);
    // Within a level, spawns are at least one interval of that level apart, and a wait begun in
    // it lasts at least that long.
    const double levelSeconds = _levelUpSeconds == 0 ? seconds : _levelUpSeconds;
    double next = 0;  // the earliest moment of the next spawn
    // At a steady 0.5 spawns a second and levels of 30 s, a game of 45 s gives 16 spawns in the
    // first level (0 to 30 s) and sets `next` to 32. The second level then gives floor(13 / 2) + 1
    // = 7 and the loop ends with `next` at 46.
    for (int step = 0; next <= seconds; ++step) {
        const double levelEnd = _levelUpSeconds == 0 ? seconds : std::min(seconds, (step + 1) * levelSeconds);
        const int level = MaxDifficulty(startDifficulty, step * levelSeconds);
        // When the interval is longer than a level, `next` can lie beyond this level's end; the
        // level is then passed over without a visit.
        if (next <= levelEnd) {
            const double interval = 1 / SpawnRate(level);
            const auto spawns = static_cast<std::int64_t>(std::floor((levelEnd - next) / interval)) + 1;
            visit(level, spawns);
            next += static_cast<double>(spawns) * interval;
        }
        if (_levelUpSeconds == 0) {
            break;
        }
    }
}

// A game of 0 seconds still has one barrel, as the first comes at once.
std::int64_t GameBudget::MaxBarrels(int startDifficulty, double seconds) const {
    std::int64_t barrels = 0;
    ForEachLevel(startDifficulty, seconds, [&](int, std::int64_t spawns) { barrels += spawns; });
    return barrels;
}

double GameBudget::BestCoin(int difficulty) const {
    // Base 10 and increase 2 at difficulty 3 give 1.5 × 2 × 16 = 48 coins.
    return _coinsDrawn ? std::floor(kMaxCoinFactor * 2.0 * static_cast<double>(_coinBase + difficulty * _coinIncrease))
                       : 0;
}

std::optional<std::string> GameBudget::Check(int startDifficulty, double seconds, std::int64_t coin,
                                             const std::map<std::string, double>& tokens) const {
    const int top = MaxDifficulty(startDifficulty, seconds);
    double barrels = 0;
    double mostCoin = 0;
    std::map<std::string, double> mostTokens;
    ForEachLevel(startDifficulty, seconds, [&](int level, std::int64_t spawns) {
        barrels += static_cast<double>(spawns);
        mostCoin += static_cast<double>(spawns) * BestCoin(level);
        for (const auto& [symbol, token] : _tokens) {
            mostTokens[symbol] +=
                token.drawn ? static_cast<double>(spawns) * (token.balance + token.balanceIncrease * level) : 0;
        }
    });
    // The slack is relative: a limit of 1000 lets 1001 pass.
    const auto over = [](double amount, double most) { return amount > most * (1 + kRoundingSlack); };
    double needed = 0;  // barrels, each at its best at the top level
    if (coin > 0) {
        if (mostCoin <= 0) {
            return "the game pays no coins";
        }
        if (over(static_cast<double>(coin), mostCoin)) {
            return std::to_string(coin) + " coins are more than " +
                   std::to_string(static_cast<std::int64_t>(mostCoin)) + ", the most of a game of " +
                   std::to_string(static_cast<std::int64_t>(seconds)) + " s from difficulty " +
                   std::to_string(startDifficulty);
        }
        needed += static_cast<double>(coin) / BestCoin(top);
    }
    for (const auto& [symbol, amount] : tokens) {
        const auto found = mostTokens.find(symbol);
        // An unknown symbol is refused even with an amount of 0, a known one that is not drawn
        // only with an amount above 0.
        if (found == mostTokens.end() || (amount > 0 && found->second <= 0)) {
            return "the game pays no " + symbol;
        }
        if (amount <= 0) {
            continue;
        }
        if (over(amount, found->second)) {
            return "more " + symbol + " than a game of " + std::to_string(static_cast<std::int64_t>(seconds)) +
                   " s from difficulty " + std::to_string(startDifficulty) + " pays";
        }
        const auto& token = _tokens.at(symbol);
        needed += amount / (token.balance + token.balanceIncrease * top);
    }
    // Each amount can pass alone and still fail here: coins worth 40 barrels and tokens worth 30
    // do not fit into a game of at most 60.
    if (over(needed, barrels)) {
        return "it needs at least " + std::to_string(static_cast<std::int64_t>(std::ceil(needed))) +
               " barrels, and a game of " + std::to_string(static_cast<std::int64_t>(seconds)) + " s from difficulty " +
               std::to_string(startDifficulty) + " has at most " + std::to_string(static_cast<std::int64_t>(barrels));
    }
    return std::nullopt;
}

}  // namespace Torvane::DevServer
