/*
 * Exercises the SQLite store from the bottom up: how a connection is opened, how transactions land
 * or roll back, how the store's thread groups calls, then the schema steps and the grant ledger
 * built on them. Each test works on its own file in a temporary directory. Several tests open a
 * second Database on the same file, because another connection sees only what was really
 * committed.
 */
#include "server/store/Database.h"
#include "server/store/GrantLedger.h"
#include "server/store/Schema.h"
#include "server/store/StoreError.h"
#include "server/store/StoreThread.h"
#include "server/store/Transaction.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/month/BooksAudit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <map>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// The directory belongs to the fixture, so it outlives the databases that a test body opens in it.
// File() gives the same path at each call, which is how a test reopens its store.
class StoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _directory / "store.db"; }

    Testing::TemporaryDirectory _directory;
};

TEST_F(StoreTest, OpensForDurableUse) {
    Database database(File());

    // These rows are a temporary that ends with the statement, which frees the same SQL text to be
    // selected again on the next line.
    EXPECT_EQ(database.Select("PRAGMA journal_mode").Next(), true);
    auto mode = database.Select("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Next());
    EXPECT_EQ(mode.Text(0), "wal");
    // In SQLite synchronous and foreign_keys belong to the connection and not to the file, so
    // opening a Database has to set them each time.
    EXPECT_EQ(database.SelectInt("PRAGMA synchronous"), 2);  // FULL
    EXPECT_EQ(database.SelectInt("PRAGMA foreign_keys"), 1);
    // A missing file is created, as the first line of this test shows, but a missing directory is
    // not.
    EXPECT_THROW(Database(_directory / "missing" / "store.db"), StoreError);
}

// SQLite keeps each page it reads until its cache is full: a table that grows at random places, as
// the kept replies do, would otherwise take the whole default cache of 2 MB.
TEST_F(StoreTest, ThePageCacheStaysWithinItsLimitAsATableGrows) {
    Database database(File());
    database.LimitPageCache(64);
    database.ExecuteScript("CREATE TABLE replies (hash TEXT PRIMARY KEY, reply TEXT NOT NULL) STRICT, WITHOUT ROWID");
    // SQLite counts this memory for the whole process, so the test compares against a reading
    // taken after the table exists.
    const sqlite3_int64 before = sqlite3_memory_used();

    // 2000 replies of 1200 bytes make about 2.4 MB, far more than the 200 KiB allowed below, so a
    // cache that kept the pages it touched would fail the test.
    const std::string reply(1200, 'r');
    Transaction transaction(database, Transaction::Kind::Write);
    for (int i = 0; i < 2000; ++i) {
        // 2003 is prime and does not divide 7919, so the 2000 keys are all different and come in
        // scattered order: 0, 1910, 1817 and so on. A repeated key would break the primary key.
        database.Execute("INSERT INTO replies (hash, reply) VALUES (?1, ?2)", std::to_string(i * 7919 % 2003), reply);
    }
    transaction.Commit();

    EXPECT_LT(sqlite3_memory_used() - before, 200 * 1024);
}

TEST_F(StoreTest, ATransactionLandsWholeOrNotAtAll) {
    {
        Database database(File());
        database.ExecuteScript("CREATE TABLE t (v INTEGER NOT NULL)");
        {
            Transaction refused(database, Transaction::Kind::Write);
            database.Execute("INSERT INTO t (v) VALUES (?1)", 1);
            // Left without a commit, as when an endpoint refuses half way.
        }
        // The destructor of `refused` has rolled back and ended the transaction; otherwise the
        // next one could not begin on this connection.
        EXPECT_FALSE(database.InTransaction());
        {
            Transaction failed(database, Transaction::Kind::Write);
            database.Execute("INSERT INTO t (v) VALUES (?1)", 2);
            // nullptr binds NULL, which the NOT NULL column refuses. The row 2 inserted just
            // before goes as well, since this transaction is also left without a commit.
            EXPECT_THROW(database.Execute("INSERT INTO t (v) VALUES (?1)", nullptr), StoreError);
        }
        Transaction kept(database, Transaction::Kind::Write);
        database.Execute("INSERT INTO t (v) VALUES (?1)", 3);
        // Transactions do not nest, even when the inner one would only read. The refusal leaves
        // the outer one intact, and its commit below still lands row 3.
        EXPECT_THROW(Transaction(database, Transaction::Kind::Read), std::logic_error);
        kept.Commit();
    }
    // The first connection is closed by now, so this reads what reached the file.
    Database reopened(File());
    auto rows = reopened.Select("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Text(0), "3");
}

// Calls that queue while the store's thread is busy run as one group: one commit for all, each
// call's transaction landing or rolling back on its own, and none finished before the commit.
TEST_F(StoreTest, CallsQueuedTogetherCommitOnceAndLandEachOnItsOwn) {
    Database database(File());
    database.ExecuteScript("CREATE TABLE t (v INTEGER NOT NULL)");
    // Opens a new connection for each count, so it sees committed rows only, while `database`
    // would also see its own uncommitted ones.
    const auto committedRows = [this] { return Database(File()).SelectInt("SELECT COUNT(*) FROM t"); };
    const auto insert = [&database](int value) { database.Execute("INSERT INTO t (v) VALUES (?1)", value); };
    // Both maps are declared outside the block because the finish callbacks still write to them
    // while the store's destructor runs the queue.
    std::map<int, bool> landed;
    std::map<int, std::optional<std::int64_t>> committedWhenFinished;
    {
        StoreThread store(database);
        // A call of its own holds the thread until the others have queued behind it.
        std::promise<void> holding;
        std::promise<void> queued;
        store.Submit({.run =
                          [&holding, released = queued.get_future().share()] {
                              holding.set_value();
                              released.wait();
                          },
                      .finish = [](bool) {}});
        // Waits until the thread is inside the holding call. Without this, that call might still
        // be in the queue when the others arrive and join their group.
        holding.get_future().wait();
        const auto submit = [&](int call, std::function<void()> run) {
            // `call` is captured by value because it is a parameter of this lambda and is gone by
            // the time the callback runs.
            store.Submit({.run = std::move(run), .finish = [&, call](bool callLanded) {
                              landed[call] = callLanded;
                              committedWhenFinished[call] = committedRows();
                          }});
        };
        submit(1, [&] {
            Transaction transaction(database, Transaction::Kind::Write);
            insert(1);
            transaction.Commit();
        });
        // Leaves its transaction without a commit, so row 2 is rolled back while the calls around
        // it are kept.
        submit(2, [&] {
            Transaction refused(database, Transaction::Kind::Write);
            insert(2);
        });
        submit(3, [&] {
            Transaction failed(database, Transaction::Kind::Write);
            insert(3);
            EXPECT_THROW(database.Execute("INSERT INTO t (v) VALUES (?1)", nullptr), StoreError);
        });
        submit(4, [&] {
            Transaction kept(database, Transaction::Kind::Write);
            insert(4);
            EXPECT_THROW(Transaction(database, Transaction::Kind::Read), std::logic_error);
            EXPECT_EQ(committedRows(), 0) << "the first call's change is not committed on its own";
            kept.Commit();
        });
        // Lets the holding call return only now that all four calls are queued, so the thread
        // finds them together.
        queued.set_value();
    }  // runs what is queued, then ends

    for (int call = 1; call <= 4; ++call) {
        // True for calls 2 and 3 too, although their own transactions rolled back: the flag does
        // not tell whether a call's own changes were kept.
        EXPECT_TRUE(landed[call]) << "call " << call;
        // Two rows are committed in the end, from calls 1 and 4. A callback that ran before the
        // group's commit would have counted 0, and one that never ran would have left nullopt.
        EXPECT_EQ(committedWhenFinished[call], 2) << "call " << call << " was finished before the commit";
    }
    auto rows = database.Select("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Text(0), "1,4");
}

TEST_F(StoreTest, BindsParametersAsValuesNeverAsSql) {
    Database database(File());
    database.ExecuteScript("CREATE TABLE t (k TEXT, n INTEGER, r REAL)");
    // Pasted into the statement, this text would close the literal and drop the table; bound as a
    // value it must come back unchanged.
    const std::string hostile = "x'); DROP TABLE t; --";

    // An empty optional is stored as NULL and reads back as nullopt. The values of r, 0.5 and 1.5,
    // fix the order in which the rows are read below.
    database.Execute("INSERT INTO t (k, n, r) VALUES (?1, ?2, ?3)", hostile, std::optional<std::int64_t>(), 0.5);
    database.Execute("INSERT INTO t (k, n, r) VALUES (?1, ?2, ?3)", "", 7, 1.5);

    auto rows = database.Select("SELECT k, n, r FROM t ORDER BY r");
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Text(0), hostile);
    EXPECT_EQ(rows.OptionalInt(1), std::nullopt);
    ASSERT_TRUE(rows.Next());
    EXPECT_FALSE(rows.IsNull(0)) << "an empty text stays a text";
    EXPECT_EQ(rows.Int(1), 7);
    EXPECT_FALSE(rows.Next());
    // A statement whose rows are being read cannot run again underneath them.
    auto reading = database.Select("SELECT k FROM t");
    // `reading` is still in scope and holds the statement of this same SQL text.
    EXPECT_THROW(database.Select("SELECT k FROM t"), std::logic_error);
}

TEST_F(StoreTest, SchemaComesUpToDateOnceAndRefusesANewerFile) {
    {
        Database database(File());
        Schema::Apply(database);
        // A second run on a current store must change nothing and not fail.
        Schema::Apply(database);
        EXPECT_EQ(database.SelectInt("PRAGMA user_version"), Schema::LatestVersion());
        // Marks the file as one step ahead of what this schema knows, so that Apply has to refuse
        // it.
        database.ExecuteScript("PRAGMA user_version = " + std::to_string(Schema::LatestVersion() + 1));
    }
    Database newer(File());
    EXPECT_THROW(Schema::Apply(newer), StoreError);
}

TEST_F(StoreTest, AStoreFromBeforeTheLedgerOpensItWithTheBalancesItHeld) {
    Database database(File());
    Schema::Apply(database);
    // The store as the version before the ledger left it (without what every later step made), with
    // a player's balances.
    database.ExecuteScript(
        "DROP TABLE movements; DROP TABLE miners; DROP TABLE miner_cards; DROP TABLE miner_draws; "
        "DROP TABLE miner_receipts; DROP TABLE kept_replies; DROP TABLE withdraw_addresses; DROP TABLE deposits; "
        "DROP TABLE deposit_addresses; DROP TABLE token_exchanges; DROP TABLE withdrawals; "
        "DROP TABLE team_commissions; DROP TABLE mission_claims; DROP TABLE achievement_claims; "
        "DROP INDEX game_logs_by_start; DROP INDEX game_logs_by_settlement; "
        "DROP INDEX ad_impressions_by_confirmation; PRAGMA user_version = 2;"
        "INSERT INTO users (id, nickname, avatar, invite_code, created_at) VALUES (7, 'Old', '', 'ABCDEFGH', 1);"
        "INSERT INTO players VALUES (7, 120, 45, 3, 1, 1, 1, 1, 0);"
        "INSERT INTO token_balances VALUES (7, 'usdt', 5000000);");

    // With user_version set back to 2, Apply runs the later steps again, this time on a store that
    // already holds a player with balances.
    Schema::Apply(database);

    // An empty list means that no book is out of balance, so the opening movements must account
    // for the amounts inserted above.
    EXPECT_EQ(Month::BooksAudit::Unbalanced(database), std::vector<std::string>());
    EXPECT_EQ(database.SelectInt("SELECT COUNT(*) FROM movements WHERE user_id = 7 AND reason = 'opening'"), 4);
}

TEST_F(StoreTest, GrantLedgerKeepsTheFirstGrantPerScopePlayerAndKey) {
    Database database(File());
    Schema::Apply(database);
    database.Execute("INSERT INTO users (id, nickname, avatar, invite_code, created_at) VALUES (1, 'a', '', 'A', 0)");
    // The second player exists so that the lookup for player 2 below misses because of the key,
    // not for want of a player.
    database.Execute("INSERT INTO users (id, nickname, avatar, invite_code, created_at) VALUES (2, 'b', '', 'B', 0)");
    GrantLedger ledger(database);
    const GrantLedger::Grant grant{{{"coin", 5}}, {{"granted", 5}}};

    ledger.Record("settle", 1, "7", grant, 100);

    const auto found = ledger.Find("settle", 1, "7");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, grant.content);
    EXPECT_EQ(found->reply, grant.reply);
    EXPECT_FALSE(ledger.Find("settle", 2, "7")) << "another player's key";
    EXPECT_FALSE(ledger.Find("advert", 1, "7")) << "another scope's key";
    // The same scope, player and key are refused even with an equal grant and a later time.
    EXPECT_THROW(ledger.Record("settle", 1, "7", grant, 101), StoreError);
}

}  // namespace
}  // namespace Torvane::DevServer
