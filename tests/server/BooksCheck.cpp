/*
 * Lets SQL compare each stored balance with the sum of its movements and turns the rows that
 * disagree into readable lines.
 */
#include "tests/server/BooksCheck.h"

#include "server/store/Database.h"

namespace Torvane::Testing {

// The left join keeps balances without movements and counts their sum as 0: 40 tickets with no
// movement give "40 held, 0 moved", while a balance of 0 passes.
std::vector<std::string> UnbalancedBooks(DevServer::Database& database) {
    // The query of docs/devserver.md, word for word.
    auto rows = database.Select(R"sql(
SELECT b.user_id, b.asset, b.symbol, b.balance, COALESCE(SUM(m.amount), 0) AS moved
FROM (SELECT user_id, 'ticket' AS asset, '' AS symbol, ticket AS balance FROM players
      UNION ALL SELECT user_id, 'diamonds', '', diamonds FROM players
      UNION ALL SELECT user_id, 'energy', '', energy FROM players
      UNION ALL SELECT user_id, 'token', symbol, amount FROM token_balances) AS b
LEFT JOIN movements AS m ON m.user_id = b.user_id AND m.asset = b.asset AND m.symbol = b.symbol
GROUP BY b.user_id, b.asset, b.symbol
HAVING b.balance != moved;
)sql");
    std::vector<std::string> lines;
    while (rows.Next()) {
        // The symbol is empty except for tokens, so its leading space is added only when there is
        // one, as in "user 2 token usdt: 5 held, 3 moved".
        lines.push_back("user " + std::to_string(rows.Int(0)) + " " + rows.Text(1) +
                        (rows.Text(2).empty() ? "" : " " + rows.Text(2)) + ": " + std::to_string(rows.Int(3)) +
                        " held, " + std::to_string(rows.Int(4)) + " moved");
    }
    return lines;
}

}  // namespace Torvane::Testing
