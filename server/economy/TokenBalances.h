#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The token amounts players have won, per token, for the wallet. Kept as whole billionths of a
// token, so sums never drift as floating-point ones would; they change only through the
// MovementLedger. Used inside a transaction.
class TokenBalances {
public:
    static constexpr double kUnitsPerToken = 1e9;

    explicit TokenBalances(Database& database) : _database(database) {}

    // Every token the player has an amount of, by symbol.
    std::map<std::string, std::int64_t> Of(std::int64_t userId) const;

    // Rounded to the nearest billionth.
    static std::int64_t UnitsOf(double amount);
    // The amount a client summed in 32-bit floats meant: rounded to their 7 significant digits,
    // so 0.1f widened (0.10000000149...) is 0.1.
    static double FromSinglePrecision(double amount);
    static double AmountOf(std::int64_t units) { return static_cast<double>(units) / kUnitsPerToken; }

private:
    Database& _database;
};

}  // namespace Torvane::DevServer
