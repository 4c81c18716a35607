/*
 * Reads a player's token balances and converts amounts between floating-point tokens and whole
 * billionths. It writes no balance itself.
 */
#include "server/economy/TokenBalances.h"

#include "server/store/Database.h"

#include <cmath>

namespace Torvane::DevServer {

std::map<std::string, std::int64_t> TokenBalances::Of(std::int64_t userId) const {
    std::map<std::string, std::int64_t> balances;
    auto rows = _database.Select("SELECT symbol, amount FROM token_balances WHERE user_id = ?1", userId);
    while (rows.Next()) {
        balances.emplace(rows.Text(0), rows.Int(1));
    }
    return balances;
}

std::int64_t TokenBalances::UnitsOf(double amount) { return std::llround(amount * kUnitsPerToken); }

double TokenBalances::FromSinglePrecision(double amount) {
    constexpr int kSignificantDigits = 7;
    // Zero has no finite logarithm, and infinities and NaN have no digits to round, so they are
    // returned as they came.
    if (amount == 0 || !std::isfinite(amount)) {
        return amount;
    }
    // For 0.1f widened, the logarithm's floor is -1, which gives 7 decimals: 1000000.0149 rounds
    // to 1000000, and dividing by 10^7 gives 0.1. For 123.456 the floor is 2, leaving 4 decimals.
    const int decimals = kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(amount))));
    const double scale = std::pow(10.0, decimals);
    return std::round(amount * scale) / scale;
}

}  // namespace Torvane::DevServer
