/*
 * Audits the store's books with queries that turn each offending row into one line of text. Of
 * runs them all: balances against the sum of their movements, movements against their causes,
 * causes that paid more than once, rows against what they moved, holdings below zero and the
 * database's own consistency. Except for Unbalanced, the queries go through Lines, which pairs
 * columns with labels by position, so a query's column order and its labels must change together.
 * Whole then asks whether every list stayed empty.
 */
#include "tools/month/BooksAudit.h"

#include "server/store/Database.h"

#include <string>

namespace Torvane::Month {
namespace {

using DevServer::Database;

// Every row of `sql` as one line: `prefix`, then each column after its label.
std::vector<std::string> Lines(Database& database, std::string_view sql, const std::string& prefix,
                               const std::vector<std::string>& labels) {
    std::vector<std::string> lines;
    auto rows = database.Select(sql);
    while (rows.Next()) {
        std::string line = prefix;
        // With the labels of the check for negative holdings, a row of 7, ticket and -3 gives
        // `below 0: user 7, balance ticket, holding -3`.
        for (std::size_t column = 0; column < labels.size(); ++column) {
            line += (column == 0 ? "" : ", ") + labels[column] + " " + rows.Text(static_cast<int>(column));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// `more` is taken by value, so its strings can be moved out without emptying a list the caller
// still holds.
void Append(std::vector<std::string>& lines, std::vector<std::string> more) {
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A cause_id that names the row `id` of a table, exactly (no leading zeros or spaces).
#define CAUSE_IS(column) "(" column " = CAST(m.cause_id AS INTEGER) AND CAST(" column " AS TEXT) = m.cause_id)"

// The movements whose cause is missing, by reason. A card repaired or made may be gone since,
// consumed by a composition, but never another player's.
constexpr std::string_view kUncaused = R"sql(
SELECT m.id, m.user_id, m.reason, m.cause_id FROM movements AS m WHERE CASE m.reason
    WHEN 'opening' THEN m.cause_id != CAST(m.user_id AS TEXT)
    WHEN 'start' THEN m.cause_id != CAST(m.user_id AS TEXT)
    WHEN 'demo' THEN m.cause_id != CAST(m.user_id AS TEXT)
    WHEN 'refill' THEN NOT EXISTS (SELECT 1 FROM movements AS o WHERE o.user_id = m.user_id
        AND o.cause_id = m.cause_id AND o.moved_at = m.moved_at AND o.reason != 'refill')
    WHEN 'game' THEN NOT EXISTS (SELECT 1 FROM game_logs AS g WHERE )sql" CAUSE_IS("g.id") R"sql(
        AND g.user_id = m.user_id)
    WHEN 'settlement' THEN NOT EXISTS (SELECT 1 FROM game_logs AS g WHERE )sql" CAUSE_IS("g.id") R"sql(
        AND g.user_id = m.user_id AND g.settled_at IS NOT NULL)
    WHEN 'skill' THEN m.cause_id NOT IN ('damage', 'rate')
    WHEN 'gun' THEN NOT EXISTS (SELECT 1 FROM player_guns AS p WHERE p.user_id = m.user_id
        AND )sql" CAUSE_IS("p.equipment_id") R"sql()
    WHEN 'advert' THEN NOT EXISTS (SELECT 1 FROM ad_impressions AS i WHERE i.impression_id = m.cause_id
        AND i.user_id = m.user_id AND i.claimed_by IS NOT NULL)
    WHEN 'draw' THEN NOT EXISTS (SELECT 1 FROM miner_draws AS d WHERE )sql" CAUSE_IS("d.id") R"sql(
        AND d.user_id = m.user_id)
    WHEN 'repair' THEN CAST(m.cause_id AS INTEGER) < 1 OR EXISTS (SELECT 1 FROM miner_cards AS c
        WHERE )sql" CAUSE_IS("c.id") R"sql( AND c.user_id != m.user_id)
    WHEN 'composition' THEN CAST(m.cause_id AS INTEGER) < 1 OR EXISTS (SELECT 1 FROM miner_cards AS c
        WHERE )sql" CAUSE_IS("c.id") R"sql( AND c.user_id != m.user_id)
    WHEN 'receive' THEN NOT EXISTS (SELECT 1 FROM miner_receipts AS r WHERE )sql" CAUSE_IS("r.id") R"sql(
        AND r.user_id = m.user_id)
    WHEN 'exchange' THEN NOT EXISTS (SELECT 1 FROM token_exchanges AS e WHERE )sql" CAUSE_IS("e.id") R"sql(
        AND e.user_id = m.user_id)
    WHEN 'withdrawal' THEN NOT EXISTS (SELECT 1 FROM withdrawals AS w WHERE )sql" CAUSE_IS("w.id") R"sql(
        AND w.user_id = m.user_id)
    WHEN 'refund' THEN NOT EXISTS (SELECT 1 FROM withdrawals AS w WHERE )sql" CAUSE_IS("w.id") R"sql(
        AND w.user_id = m.user_id AND w.refunded_at IS NOT NULL)
    WHEN 'deposit' THEN NOT EXISTS (SELECT 1 FROM deposits AS d JOIN deposit_addresses AS a
        ON a.address = d.address WHERE )sql" CAUSE_IS("d.id") R"sql( AND a.user_id = m.user_id)
    WHEN 'commission' THEN NOT EXISTS (SELECT 1 FROM team_commissions AS c WHERE )sql" CAUSE_IS("c.id") R"sql(
        AND c.user_id = m.user_id AND c.received_at IS NOT NULL)
    WHEN 'mission' THEN NOT EXISTS (SELECT 1 FROM mission_claims AS c WHERE c.user_id = m.user_id
        AND c.kind = 'box' AND 'box-' || c.day || ':' || c.item_id = m.cause_id)
    ELSE 1 END
ORDER BY m.id;
)sql";

#undef CAUSE_IS

// Causes that move a balance once at most: every reason but the level-ups, the guns and the
// repairs, whose causes (a skill, a gun, a card) recur.
constexpr std::string_view kMovedTwice = R"sql(
SELECT user_id, reason, cause_id, asset || CASE symbol WHEN '' THEN '' ELSE ' ' || symbol END, COUNT(*)
FROM movements WHERE reason NOT IN ('skill', 'gun', 'repair')
GROUP BY user_id, reason, cause_id, asset, symbol HAVING COUNT(*) > 1 ORDER BY user_id;
)sql";

// An impression pays one exchange of one player.
constexpr std::string_view kImpressionPaidTwice = R"sql(
SELECT cause_id, COUNT(DISTINCT asset), COUNT(DISTINCT user_id) FROM movements WHERE reason = 'advert'
GROUP BY cause_id HAVING COUNT(DISTINCT asset) > 1 OR COUNT(DISTINCT user_id) > 1;
)sql";

// A row of the store and the movements it caused must agree: what was settled, received, drawn,
// exchanged, withdrawn and refunded moved exactly that much.
struct Counterpart {
    // The reason and the asset together select the movements to sum for a row.
    const char* reason;
    const char* asset;
    const char* table;
    const char* expected;  // the movement the row means, in its own columns
    const char* where;     // the rows that moved
};
// Amounts are signed as the balance saw them: what a player spends is negated, what they get is
// not. A withdrawal of 30 tokens must have moved -30 and, once refunded, also +30, so both entries
// read the same row. A condition of `1` takes every row.
constexpr Counterpart kCounterparts[] = {
    {"settlement", "ticket", "game_logs", "coin", "settled_at IS NOT NULL"},
    {"receive", "diamonds", "miner_receipts", "diamonds", "1"},
    {"draw", "ticket", "miner_draws", "-ticket", "1"},
    {"exchange", "ticket", "token_exchanges", "-ticket", "1"},
    {"exchange", "token", "token_exchanges", "amount", "1"},
    {"withdrawal", "token", "withdrawals", "-amount", "1"},
    {"withdrawal", "diamonds", "withdrawals", "-diamonds", "1"},
    {"refund", "token", "withdrawals", "amount", "refunded_at IS NOT NULL"},
    {"refund", "diamonds", "withdrawals", "diamonds", "refunded_at IS NOT NULL"},
};

// Sums the movements that name a row as their cause and reports the row when the sum is not the
// expected amount. A draw with id 12 for 50 tickets expects -50; booked twice, it gives
// `miner_draws draw ticket: row 12, user 7, expected -50, moved -100`. COALESCE makes a missing
// movement count as 0; left as NULL, the comparison would not be true and the row would go
// unreported.
std::vector<std::string> Disagreements(Database& database, const Counterpart& counterpart) {
    // Every part is one of the constants above.
    const std::string sql = std::string("SELECT t.id, t.user_id, ") + counterpart.expected +
                            ", COALESCE((SELECT SUM(m.amount) FROM movements AS m WHERE m.user_id = t.user_id AND "
                            "m.reason = '" +
                            counterpart.reason + "' AND m.asset = '" + counterpart.asset +
                            "' AND m.cause_id = CAST(t.id AS TEXT)), 0) AS moved FROM " + counterpart.table +
                            " AS t WHERE " + counterpart.where + " AND moved != " + counterpart.expected;
    // SQLite accepts the alias `moved` in WHERE, which standard SQL does not. The labels follow
    // the order of the SELECT list.
    return Lines(database, sql,
                 std::string(counterpart.table) + " " + counterpart.reason + " " + counterpart.asset + ": ",
                 {"row", "user", "expected", "moved"});
}

// Each branch yields user, balance and amount, the order in which Of labels them. A new balance
// column in players needs a branch here and one in Unbalanced, or neither check sees it.
constexpr std::string_view kNegative = R"sql(
SELECT user_id, 'ticket', ticket FROM players WHERE ticket < 0
UNION ALL SELECT user_id, 'diamonds', diamonds FROM players WHERE diamonds < 0
UNION ALL SELECT user_id, 'energy', energy FROM players WHERE energy < 0
UNION ALL SELECT user_id, 'token ' || symbol, amount FROM token_balances WHERE amount < 0;
)sql";

}  // namespace

// Recomputes each balance from the movements: user 7 holding 120 tickets whose movements sum to
// 100 gives `user 7 ticket: 120 held, 100 moved`. The LEFT JOIN keeps a balance without movements
// and COALESCE counts those as 0, so a holding that was never booked shows up. What a player
// starts with must therefore be booked as a movement too.
std::vector<std::string> BooksAudit::Unbalanced(Database& database) {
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
        lines.push_back("user " + std::to_string(rows.Int(0)) + " " + rows.Text(1) +
                        (rows.Text(2).empty() ? "" : " " + rows.Text(2)) + ": " + std::to_string(rows.Int(3)) +
                        " held, " + std::to_string(rows.Int(4)) + " moved");
    }
    return lines;
}

BooksAudit BooksAudit::Of(Database& database) {
    BooksAudit audit;
    audit.unbalanced = Unbalanced(database);
    audit.uncaused =
        Lines(database, kUncaused, "a movement without its cause: ", {"movement", "user", "reason", "cause"});
    audit.twice =
        Lines(database, kMovedTwice, "moved more than once: ", {"user", "reason", "cause", "balance", "times"});
    // The query before this one groups by player and asset, so it cannot see an impression that
    // paid two players or two balances once each; this one does.
    Append(audit.twice, Lines(database, kImpressionPaidTwice,
                              "an impression paid more than once: ", {"impression", "balances", "players"}));
    // These go to `twice` as well, though they also cover rows that moved too little or nothing.
    for (const Counterpart& counterpart : kCounterparts) {
        Append(audit.twice, Disagreements(database, counterpart));
    }
    audit.negative = Lines(database, kNegative, "below 0: ", {"user", "balance", "holding"});
    // A sound database answers with the single row `ok`, which Lines turns into `integrity ok`;
    // any other line is a problem it found. The label and the comparison must change together.
    for (const std::string& line : Lines(database, "PRAGMA integrity_check", "", {"integrity"})) {
        if (line != "integrity ok") {
            audit.damaged.push_back(line);
        }
    }
    // A separate check for rows whose foreign key points at nothing, as integrity_check does not
    // look at foreign keys.
    Append(audit.damaged,
           Lines(database, "PRAGMA foreign_key_check", "a broken reference: ", {"table", "row", "parent", "key"}));
    return audit;
}

// A list added to BooksAudit has to be tested here too, or books with findings in it would still
// count as whole.
bool BooksAudit::Whole() const {
    return unbalanced.empty() && uncaused.empty() && twice.empty() && negative.empty() && damaged.empty();
}

}  // namespace Torvane::Month
