/*
 * Checks that an audit of a store's ledger passes a consistent store and reports damage in the
 * list meant for it. The fixture builds a new database holding a consistent history for each test,
 * and both tests run the audit on it. The second test walks a table of faults: it breaks the store
 * with one SQL script at a time, audits it, then rolls the damage back so that the next fault
 * starts from the same rows.
 */
#include "tools/month/BooksAudit.h"

#include "server/store/Database.h"
#include "server/store/Schema.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvane::Month {
namespace {

using DevServer::Database;

// A store whose books are whole: one player who started with 60 diamonds and 10 energy, played a
// game (1 energy) that settled 50 coins, and was paid 8 diamonds for a video.
class BooksAuditTest : public ::testing::Test {
protected:
    // The player's balances must equal the sums of the movements below: 60 + 8 = 68 diamonds, 10 -
    // 1 = 9 energy and 50 ticket. Change one side without the other and the whole store no longer
    // balances.
    BooksAuditTest() : database(directory / "devserver.db") {
        DevServer::Schema::Apply(database);
        database.ExecuteScript(R"sql(
INSERT INTO users (id, nickname, avatar, invite_code, device_id, created_at) VALUES (1, 'Guest1', '', 'ABCD2345', 'd', 0);
INSERT INTO players (user_id, ticket, diamonds, energy, energy_settle_at, damage_level, rate_level, equip_id, best_coin)
    VALUES (1, 50, 68, 9, 0, 1, 1, 1, 50);
INSERT INTO game_logs (id, user_id, started_at_us, start_difficulty, settled_at, coin, diamonds_claimed)
    VALUES (7, 1, 0, 1, 60, 50, 1);
INSERT INTO ad_impressions (impression_id, user_id, placement_id, rewarded_at, confirmed_at, claimed_by, claimed_at)
    VALUES ('imp-1', 1, 'rewarded-main', 80, 80, 'diamond', 81);
INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at) VALUES
    (1, 'diamonds', '', 60, 'start', '1', 0),
    (1, 'energy', '', 10, 'start', '1', 0),
    (1, 'energy', '', -1, 'game', '7', 0),
    (1, 'ticket', '', 50, 'settlement', '7', 60),
    (1, 'diamonds', '', 8, 'advert', 'imp-1', 81);
)sql");
    }

    // Must stay declared before the database: members are built in this order and destroyed in
    // reverse, so the folder exists when the file is opened and outlives the connection.
    Testing::TemporaryDirectory directory;
    Database database;
};

TEST_F(BooksAuditTest, AWholeStoreHasNoFault) {
    const BooksAudit audit = BooksAudit::Of(database);
    EXPECT_TRUE(audit.Whole()) << ::testing::PrintToString(audit.unbalanced) << ::testing::PrintToString(audit.uncaused)
                               << ::testing::PrintToString(audit.twice) << ::testing::PrintToString(audit.negative)
                               << ::testing::PrintToString(audit.damaged);
}

// One row of the fault table; `found` is a pointer to member that picks the audit list in which
// the fault has to show up.
struct Fault {
    const char* what;
    const char* sql;  // breaks the store's books one way
    std::vector<std::string> BooksAudit::*found;
    const char* line;  // a part of the line the audit must give
};

// Several scripts also move the held balance, so that it still matches the ledger and the intended
// fault stands out. The double settlement sets ticket to 50 + 50 = 100, the second exchange sets
// energy to 9 + 5 = 14, and the overspending sets diamonds to 68 - 70 = -2.
const Fault kFaults[] = {
    {"a balance changed outside the ledger", "UPDATE players SET ticket = ticket + 5", &BooksAudit::unbalanced,
     "user 1 ticket: 55 held, 50 moved"},
    {"coins settled for another player's game",
     "INSERT INTO users (id, nickname, avatar, invite_code, created_at) VALUES (2, 'Guest2', '', 'EFGH2345', 0);"
     "INSERT INTO players VALUES (2, 50, 0, 0, 0, 1, 1, 1, 0);"
     "INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at) "
     "VALUES (2, 'ticket', '', 50, 'settlement', '7', 60)",
     &BooksAudit::uncaused, "user 2, reason settlement, cause 7"},
    {"a cause that only looks like the row's id", "UPDATE movements SET cause_id = '07' WHERE reason = 'game'",
     &BooksAudit::uncaused, "reason game, cause 07"},
    {"a settlement credited twice",
     "UPDATE players SET ticket = 100; INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, "
     "moved_at) VALUES (1, 'ticket', '', 50, 'settlement', '7', 61)",
     &BooksAudit::twice, "reason settlement, cause 7, balance ticket, times 2"},
    {"a settlement that paid other than its game's coins", "UPDATE game_logs SET coin = 40", &BooksAudit::twice,
     "game_logs settlement ticket: row 7, user 1, expected 40, moved 50"},
    {"an impression paid by both exchanges",
     "UPDATE players SET energy = 14; INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, "
     "moved_at) VALUES (1, 'energy', '', 5, 'advert', 'imp-1', 82)",
     &BooksAudit::twice, "an impression paid more than once: impression imp-1, balances 2"},
    {"a balance below 0",
     "UPDATE players SET diamonds = -2; INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, "
     "moved_at) VALUES (1, 'diamonds', '', -70, 'skill', 'damage', 90)",
     &BooksAudit::negative, "user 1, balance diamonds, holding -2"},
    {"a movement of nobody",
     "INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at) "
     "VALUES (9, 'ticket', '', 0, 'start', '9', 0)",
     &BooksAudit::damaged, "a broken reference: table movements"},
};

TEST_F(BooksAuditTest, EachFaultOfTheBooksIsFoundWhereItBelongs) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        // Foreign keys are off while the fault is made (the pragma works only outside a transaction),
        // so a store can hold a broken reference as a damaged file would.
        database.ExecuteScript("PRAGMA foreign_keys = OFF; SAVEPOINT fault");
        // The audit uses the same connection, so it sees these changes although they are never
        // committed.
        database.ExecuteScript(fault.sql);
        const BooksAudit audit = BooksAudit::Of(database);
        database.ExecuteScript("ROLLBACK TO fault; RELEASE fault; PRAGMA foreign_keys = ON");
        EXPECT_FALSE(audit.Whole());
        const std::vector<std::string>& lines = audit.*fault.found;
        // Reading the front of an empty list is undefined, so this assertion stops the test here;
        // the faults later in the table then go untried.
        ASSERT_FALSE(lines.empty());
        // Only the first line of the list is compared, so a fault that yields several lines must
        // give the expected one first.
        EXPECT_NE(lines.front().find(fault.line), std::string::npos) << lines.front();
    }
}

}  // namespace
}  // namespace Torvane::Month
