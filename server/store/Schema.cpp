/*
 * Holds the SQL that builds the store's tables and runs whichever scripts a store file has not had
 * yet. Apply reads the version from the file and uses it as the index of the first script to run;
 * the length of kSteps is the version to reach. Each script finds the tables as the scripts before
 * it left them, so their order in the array is part of the data format. Script and version number
 * commit together, which lets an interrupted upgrade resume at the first step that did not land.
 */
#include "server/store/Schema.h"

#include "server/store/Database.h"
#include "server/store/StoreError.h"
#include "server/store/Transaction.h"

#include <array>
#include <string>
#include <string_view>

namespace Torvane::DevServer {
namespace {

// Step i brings a file from version i to version i + 1. Steps are never edited once shipped:
// a change is a new step at the end. Times are Unix seconds unless a name says otherwise.
constexpr std::array<std::string_view, 8> kSteps = {
    R"sql(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    nickname TEXT NOT NULL,
    avatar TEXT NOT NULL,
    invite_code TEXT NOT NULL UNIQUE,
    device_id TEXT UNIQUE,         -- a guest account's device
    identity_subject TEXT UNIQUE,  -- a federated account's subject at the identity provider
    created_at INTEGER NOT NULL
) STRICT;

-- Only the SHA-256 of a login token is kept.
CREATE TABLE login_tokens (
    hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    expires_at INTEGER NOT NULL
) STRICT, WITHOUT ROWID;
CREATE INDEX login_tokens_by_user ON login_tokens(user_id, expires_at);

CREATE TABLE invitations (
    invitee_id INTEGER PRIMARY KEY REFERENCES users(id),
    inviter_id INTEGER NOT NULL REFERENCES users(id),
    invited_at INTEGER NOT NULL,
    rewarded_at INTEGER
) STRICT;
CREATE INDEX invitations_by_inviter ON invitations(inviter_id);

-- Energy is kept as it stood at energy_settle_at; the refill since then is worked out on reading.
CREATE TABLE players (
    user_id INTEGER PRIMARY KEY REFERENCES users(id),
    ticket INTEGER NOT NULL,
    diamonds INTEGER NOT NULL,
    energy INTEGER NOT NULL,
    energy_settle_at INTEGER NOT NULL,
    damage_level INTEGER NOT NULL,
    rate_level INTEGER NOT NULL,
    equip_id INTEGER NOT NULL,
    best_coin INTEGER NOT NULL
) STRICT;

-- The guns a player holds or has used: expire_at 0 for a free gun.
CREATE TABLE player_guns (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    equipment_id INTEGER NOT NULL,
    expire_at INTEGER NOT NULL,
    tried INTEGER NOT NULL,
    UNIQUE (user_id, equipment_id)
) STRICT;

-- Amounts in billionths of a token.
CREATE TABLE token_balances (
    user_id INTEGER NOT NULL REFERENCES users(id),
    symbol TEXT NOT NULL,
    amount INTEGER NOT NULL,
    PRIMARY KEY (user_id, symbol)
) STRICT, WITHOUT ROWID;

CREATE TABLE game_logs (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    started_at_us INTEGER NOT NULL,
    start_difficulty INTEGER NOT NULL,
    settled_at INTEGER,
    coin INTEGER,
    diamonds_claimed INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX game_logs_by_user ON game_logs(user_id);

-- Rewards the ad network confirmed, and which exchange used each.
CREATE TABLE ad_impressions (
    impression_id TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    placement_id TEXT NOT NULL,
    rewarded_at INTEGER NOT NULL,
    confirmed_at INTEGER NOT NULL,
    claimed_by TEXT,
    claimed_at INTEGER
) STRICT, WITHOUT ROWID;
CREATE INDEX ad_impressions_by_claim ON ad_impressions(user_id, claimed_by, claimed_at);

CREATE TABLE ad_reports (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    kind TEXT NOT NULL,
    extra TEXT NOT NULL,
    received_at INTEGER NOT NULL
) STRICT;
CREATE INDEX ad_reports_by_user ON ad_reports(user_id, kind, id);

-- What each once-only grant was asked with and answered, by scope and key.
CREATE TABLE grants (
    scope TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id),
    key TEXT NOT NULL,
    content TEXT NOT NULL,
    reply TEXT NOT NULL,
    granted_at INTEGER NOT NULL,
    PRIMARY KEY (scope, user_id, key)
) STRICT, WITHOUT ROWID;

-- The local identity provider's own accounts, listed in the order they were made.
CREATE TABLE identity_accounts (
    id INTEGER PRIMARY KEY,
    subject TEXT NOT NULL UNIQUE,
    email TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    picture TEXT NOT NULL,
    created_at INTEGER NOT NULL
) STRICT;
)sql",
    R"sql(
-- The per cent more of each token amount that the gun in use at the start gives the game.
ALTER TABLE game_logs ADD COLUMN token_percent INTEGER NOT NULL DEFAULT 0;
)sql",
    R"sql(
-- Every change of a balance, written in the transaction of the change: a balance always equals
-- the sum of its movements. asset is ticket, diamonds, energy (as stored, the refill booked when
-- it changes) or token (symbol names it; amounts in billionths).
CREATE TABLE movements (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    asset TEXT NOT NULL,
    symbol TEXT NOT NULL,
    amount INTEGER NOT NULL,
    reason TEXT NOT NULL,
    cause_id TEXT NOT NULL,
    moved_at INTEGER NOT NULL
) STRICT;
CREATE INDEX movements_by_balance ON movements(user_id, asset, symbol);

-- The balances a store held before the ledger, as its first movements.
INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at)
    SELECT user_id, 'ticket', '', ticket, 'opening', CAST(user_id AS TEXT), unixepoch() FROM players WHERE ticket != 0;
INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at)
    SELECT user_id, 'diamonds', '', diamonds, 'opening', CAST(user_id AS TEXT), unixepoch() FROM players WHERE diamonds != 0;
INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at)
    SELECT user_id, 'energy', '', energy, 'opening', CAST(user_id AS TEXT), unixepoch() FROM players WHERE energy != 0;
INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at)
    SELECT user_id, 'token', symbol, amount, 'opening', CAST(user_id AS TEXT), unixepoch() FROM token_balances WHERE amount != 0;

-- A player's mine: the income waiting as it stood at the last settlement, and every diamond
-- received from it (the rank).
CREATE TABLE miners (
    user_id INTEGER PRIMARY KEY REFERENCES users(id),
    income INTEGER NOT NULL,
    received INTEGER NOT NULL
) STRICT;
CREATE INDEX miners_by_rank ON miners(received DESC, user_id);

-- A mounted card counts whole hours from counted_from; durability is as at that moment.
CREATE TABLE miner_cards (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    quality INTEGER NOT NULL,
    level INTEGER NOT NULL,
    durability INTEGER NOT NULL,
    slot INTEGER,  -- NULL when not mounted
    counted_from INTEGER,
    UNIQUE (user_id, slot)
) STRICT;
CREATE INDEX miner_cards_by_kind ON miner_cards(user_id, quality, level);

CREATE TABLE miner_draws (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    offer INTEGER NOT NULL,
    ticket INTEGER NOT NULL,
    card_count INTEGER NOT NULL,
    drawn_at INTEGER NOT NULL
) STRICT;

CREATE TABLE miner_receipts (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    diamonds INTEGER NOT NULL,
    received_at INTEGER NOT NULL
) STRICT;
)sql",
    R"sql(
-- The reply of each changing call by player (0 before sign-in) and request id, for a while, so a
-- call repeated after a lost reply changes nothing again. Found by the SHA-256 of the request id;
-- the reply is sealed under a key made from the id.
CREATE TABLE kept_replies (
    user_id INTEGER NOT NULL,
    request_hash TEXT NOT NULL,
    content_digest TEXT NOT NULL,
    sealed_reply TEXT NOT NULL,
    kept_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, request_hash)
) STRICT, WITHOUT ROWID;
CREATE INDEX kept_replies_by_age ON kept_replies(user_id, kept_at);
)sql",
    R"sql(
-- The withdrawal address a player saved for each chain network.
CREATE TABLE withdraw_addresses (
    user_id INTEGER NOT NULL REFERENCES users(id),
    network TEXT NOT NULL,
    address TEXT NOT NULL,
    bound_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, network)
) STRICT;

-- A player's deposit address for a token on a network, made when first shown.
CREATE TABLE deposit_addresses (
    address TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    symbol TEXT NOT NULL,
    network TEXT NOT NULL,
    UNIQUE (user_id, symbol, network)
) STRICT;

CREATE TABLE deposits (
    id INTEGER PRIMARY KEY,
    address TEXT NOT NULL REFERENCES deposit_addresses(address),
    amount INTEGER NOT NULL,  -- billionths of the token
    ticket INTEGER NOT NULL,
    deposited_at INTEGER NOT NULL
) STRICT;

CREATE TABLE token_exchanges (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    symbol TEXT NOT NULL,
    ticket INTEGER NOT NULL,
    amount INTEGER NOT NULL,  -- billionths of the token
    exchanged_at INTEGER NOT NULL
) STRICT;

-- A withdrawal's payout is read from its moment and id (WithdrawalLog); refunded_at is set when
-- a failed one has been paid back.
CREATE TABLE withdrawals (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    option_id INTEGER NOT NULL,
    symbol TEXT NOT NULL,
    network TEXT NOT NULL,
    address TEXT NOT NULL,
    amount INTEGER NOT NULL,  -- billionths of the token
    diamonds INTEGER NOT NULL,
    day INTEGER NOT NULL,  -- the server's UTC day, Unix seconds / 86400
    created_at INTEGER NOT NULL,
    refunded_at INTEGER
) STRICT;
CREATE INDEX withdrawals_by_user ON withdrawals(user_id, id);
CREATE INDEX withdrawals_by_day ON withdrawals(user_id, option_id, day);
)sql",
    R"sql(
-- What an inviter's team earned: a record when an invited friend joins ("join", cause_id the
-- friend's id) and one for each deposit of a friend ("deposit", cause_id the deposit's id).
-- reward_type is the client's asset number (2 tickets, 4 energy, 5 diamonds).
CREATE TABLE team_commissions (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    friend_id INTEGER NOT NULL REFERENCES users(id),
    kind TEXT NOT NULL,
    cause_id TEXT NOT NULL,
    reward_type INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    received_at INTEGER,
    UNIQUE (kind, cause_id)
) STRICT;
CREATE INDEX team_commissions_by_user ON team_commissions(user_id, id);
CREATE INDEX team_commissions_by_claim ON team_commissions(user_id, kind, received_at);

-- The daily missions' claims by UTC day (days since 1970-01-01): the tasks, with the stars each
-- added, and the boxes opened.
CREATE TABLE mission_claims (
    user_id INTEGER NOT NULL REFERENCES users(id),
    day INTEGER NOT NULL,
    kind TEXT NOT NULL,
    item_id INTEGER NOT NULL,
    star INTEGER NOT NULL,
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, day, kind, item_id)
) STRICT, WITHOUT ROWID;

-- What the missions count by day.
CREATE INDEX game_logs_by_start ON game_logs(user_id, started_at_us);
CREATE INDEX game_logs_by_settlement ON game_logs(user_id, settled_at);
CREATE INDEX miner_draws_by_user ON miner_draws(user_id, drawn_at);
CREATE INDEX movements_by_reason ON movements(user_id, reason, moved_at);
CREATE INDEX ad_impressions_by_confirmation ON ad_impressions(user_id, confirmed_at);
)sql",
    R"sql(
-- The lifetime achievements claimed, each once, with the reward paid (reward_type as a team
-- record's).
CREATE TABLE achievement_claims (
    user_id INTEGER NOT NULL REFERENCES users(id),
    achievement_id INTEGER NOT NULL,
    reward_type INTEGER NOT NULL,
    reward_amount INTEGER NOT NULL,
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, achievement_id)
) STRICT, WITHOUT ROWID;
)sql",
    R"sql(
-- A card's id is never given again: a composition deletes the cards it consumes, and the card it
-- made (or the next one drawn) took the highest freed id, so a stale id named another card and
-- the ledger's causes (the card repaired, the card made) could mean two.
CREATE TABLE miner_cards_kept (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id),
    quality INTEGER NOT NULL,
    level INTEGER NOT NULL,
    durability INTEGER NOT NULL,
    slot INTEGER,  -- NULL when not mounted
    counted_from INTEGER,
    UNIQUE (user_id, slot)
) STRICT;
INSERT INTO miner_cards_kept (id, user_id, quality, level, durability, slot, counted_from)
    SELECT id, user_id, quality, level, durability, slot, counted_from FROM miner_cards;
DROP TABLE miner_cards;
ALTER TABLE miner_cards_kept RENAME TO miner_cards;
CREATE INDEX miner_cards_by_kind ON miner_cards(user_id, quality, level);
)sql",
};

// SQLite keeps user_version in the database header and starts it at 0, so a new, empty file reads
// as version 0 and gets every step, with no separate path for creating a store. The header field
// is a 32-bit signed integer, so the cast to int loses nothing. The fallback to 0 covers a query
// that gives no value.
int VersionOf(Database& database) { return static_cast<int>(database.SelectInt("PRAGMA user_version").value_or(0)); }

}  // namespace

// Derived from the array, so the version cannot drift from the steps: eight steps make version 8.
// The array's length is written out in its type and has to grow with each new step. A ninth script
// under a length of 8 does not compile, but a length of 9 with only eight scripts does: the last
// entry is then an empty string_view, and the version would count a step that has no SQL.
int Schema::LatestVersion() { return static_cast<int>(kSteps.size()); }

// Does nothing to a file that is already at the latest version, so it can run at every start. A
// file at version 5 gets kSteps[5], kSteps[6] and kSteps[7] and ends at 8. When a step throws, the
// exception leaves this method with the earlier steps committed and the failing one rolled back,
// so the next call begins again at the failing step. Each step opens its own Transaction, so the
// caller must not have one open: the constructor would throw std::logic_error.
void Schema::Apply(Database& database) {
    const int found = VersionOf(database);
    // Without this check a file at version 9 would pass silently: the loop below would not run
    // once, and the server would go on to use tables whose layout it does not know. An equal
    // version is fine and simply leaves the loop nothing to do. The check comes before the first
    // write, so a refused file is left as it was.
    if (found > LatestVersion()) {
        throw StoreError("the store file has version " + std::to_string(found) + ", newer than this server's " +
                         std::to_string(LatestVersion()));
    }
    // Here `version` is both what the file has now and the index of the script that takes it one
    // further. A new file goes through 0 to 7, all eight scripts; a file at 7 runs only the last
    // one, which rebuilds miner_cards. The version is read from the file just once, before the
    // loop, and counted up here after each commit.
    for (int version = found; version < LatestVersion(); ++version) {
        // Declared inside the loop body, so each step's transaction is over before the next one
        // begins; a second one opened while the first was still open would be refused. SQLite's
        // schema changes are transactional, so a script that fails after some of its CREATE,
        // INSERT or DROP statements leaves none of them behind.
        Transaction transaction(database, Transaction::Kind::Write);
        // The scripts use plain CREATE TABLE, without IF NOT EXISTS, so running one twice fails on
        // the tables it made. Order matters within a script too. The third creates movements
        // before it books the opening balances. The last copies the cards before it drops the old
        // table, and makes miner_cards_by_kind again only after the drop, because the old index
        // holds that name until its table goes. No table references miner_cards, so dropping it
        // breaks no foreign key. A column added to a table with rows, as token_percent is, needs a
        // default if it is NOT NULL.
        database.ExecuteScript(kSteps[static_cast<std::size_t>(version)]);
        // A pragma takes no bound parameters; the number is the server's own.
        database.ExecuteScript("PRAGMA user_version = " + std::to_string(version + 1));
        // user_version is part of the database file and follows the transaction like any table, so
        // the new tables and the new number land together. If the number were set after the
        // commit, a crash between the two would leave a file with the step's tables but the old
        // version, and the next start would run the step again and fail on its first CREATE TABLE
        // or ADD COLUMN. Leaving the loop body without reaching this line rolls both back.
        transaction.Commit();
    }
}

}  // namespace Torvane::DevServer
