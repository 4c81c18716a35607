/*
 * Checks that the balances a player holds agree with the rows of the movements table. The fixture
 * drives the server's endpoints as one guest, then reads the table straight from the database
 * file, so the books are judged apart from the server's own replies. One test plays a mixed
 * session and compares the sums by asset and reason; the other calls MovementLedger directly with
 * amounts that would leave the allowed range. Both expect UnbalancedBooks() to return nothing.
 */
#include "server/economy/MovementLedger.h"
#include "server/store/Database.h"
#include "tests/server/BackendTest.h"

#include <map>

namespace Torvane::DevServer {
namespace {

class MovementLedgerTest : public BackendTest {
protected:
    // The settings are changed before Restart() and the guest is created after it, so the guest
    // starts with 5000 tickets and 200 diamonds.
    MovementLedgerTest() {
        _settings["economy"]["start"]["ticket"] = 5000;
        _settings["economy"]["start"]["diamonds"] = 200;
        // With weight 1 for the first quality and 0 for the other two, the drawn cards share one
        // quality, which the later composition of six cards counts on.
        for (int quality = 0; quality < 3; ++quality) {
            _settings["miner"]["qualities"][quality]["draw_weight"] = quality == 0 ? 1 : 0;
        }
        Restart();
        _token = GuestToken();
        _userId = UserIdOf(_token);
    }

    // A failed call is recorded with EXPECT, so the session runs on and later sums may fail as a
    // consequence.
    Reply As(const std::string& path, Json parameters = Json::object()) {
        const Reply reply = CallAs(_token, path, std::move(parameters));
        EXPECT_EQ(reply.error, 0) << path << ": " << reply.message;
        return reply;
    }
    // A minute's game that pays `coin` and some usdt.
    std::int64_t PlayGame(int coin) {
        // Settling has to name the log id that starting returned; the caller gets it too, since
        // exchange_diamond also cites a game.
        const std::int64_t logId = As("/api/v1/game/game_start").data["log_id"];
        Advance(60);
        As("/api/v1/game/game_settle", {{"coin", coin},
                                        {"game_log_id", logId},
                                        {"tokens", Json::array({{{"symbol", "usdt"}, {"balance", 0.05}}})}});
        return logId;
    }
    // The ledger's rows of the player: reason to the sum of its amounts, by asset.
    std::map<std::string, std::map<std::string, std::int64_t>> Movements() {
        Database database(_directory / "data" / "devserver.db");
        std::map<std::string, std::map<std::string, std::int64_t>> sums;
        // Grouping gives one row for a pair of asset and reason, so the plain assignment below
        // overwrites nothing.
        auto rows = database.Select(
            "SELECT asset, reason, SUM(amount) FROM movements WHERE user_id = ?1 GROUP BY asset, reason", _userId);
        while (rows.Next()) {
            sums[rows.Text(0)][rows.Text(1)] = rows.Int(2);
        }
        return sums;
    }

    std::string _token;
    std::int64_t _userId = 0;
};

TEST_F(MovementLedgerTest, EveryBalanceEqualsItsMovementsAfterAMixedSession) {
    const std::int64_t logId = PlayGame(120);
    PlayGame(80);
    As("/api/v1/game/damage_levelup");
    As("/api/v1/game/buy_equipment", {{"equipment_id", 3}});
    As("/api/v1/game/exchange_diamond", {{"ad_id", WatchVideo(_userId)}, {"game_log_id", logId}});
    const Json cards = As("/api/v1/miner/draw", {{"index", 3}}).data["cards"];
    As("/api/v1/miner/mount", {{"card_id", cards[0]["id"]}, {"slot", 1}});
    // Five hours let the mounted card earn diamonds for receive and wear enough for repair to
    // charge tickets. They also refill the energy of the two games played so far.
    Advance(5 * 3600);
    As("/api/v1/miner/receive");
    As("/api/v1/miner/repair", {{"card_id", cards[0]["id"]}});
    // Energy refills while nobody looks; the next game books the refill.
    PlayGame(10);
    As("/api/v1/game/exchange_energy", {{"ad_id", WatchVideo(_userId)}});
    // Card 0 is mounted, so the six cards to combine are 1 to 6.
    As("/api/v1/miner/compose", {{"card_ids", Json::array({cards[1]["id"], cards[2]["id"], cards[3]["id"],
                                                           cards[4]["id"], cards[5]["id"], cards[6]["id"]})}});
    // A refused request moves nothing.
    EXPECT_NE(CallAs(_token, "/api/v1/miner/draw", {{"index", 9}}).error, 0);

    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
    const Json asset = As("/api/v1/game/player_info").data["asset"];
    const auto sums = Movements();
    // Summed over all reasons, the start amount included, the movements must give the balance the
    // player is shown.
    std::int64_t tickets = 0;
    for (const auto& [reason, amount] : sums.at("ticket")) {
        tickets += amount;
    }
    EXPECT_EQ(tickets, asset["ticket"]);
    EXPECT_EQ(sums.at("ticket").at("start"), 5000);
    EXPECT_EQ(sums.at("diamonds").at("start"), 200);
    // The coins of the three games: 120 + 80 + 10.
    EXPECT_EQ(sums.at("ticket").at("settlement"), 210);
    EXPECT_EQ(sums.at("ticket").at("draw"), -900);
    EXPECT_LT(sums.at("ticket").at("repair"), 0);
    EXPECT_EQ(sums.at("diamonds").at("skill"), -10);
    EXPECT_EQ(sums.at("diamonds").at("gun"), -60);
    EXPECT_GT(sums.at("diamonds").at("advert"), 0);
    EXPECT_GT(sums.at("diamonds").at("receive"), 0);
    EXPECT_EQ(sums.at("energy").at("game"), -3);
    EXPECT_EQ(sums.at("energy").at("advert"), 5);
    // The two games before the pause took energy from 10 to 8, so the refill stops after 2 points
    // at the maximum of 10.
    EXPECT_EQ(sums.at("energy").at("refill"), 2);
    // Token amounts are booked in billionths: 0.05 usdt is 50'000'000, paid by three games.
    EXPECT_EQ(sums.at("token").at("settlement"), 3 * 50'000'000);
    EXPECT_EQ(sums.at("ticket").at("composition"), -60);
}

TEST_F(MovementLedgerTest, AMovementOutOfRangeChangesNothing) {
    Database database(_directory / "data" / "devserver.db");
    MovementLedger ledger(database);
    const MovementLedger::Cause cause{MovementLedger::Reason::Repair, "1", Now()};
    // One ticket more than the 5000 held would leave a balance of -1.
    EXPECT_THROW(
        ledger.Move(
            {.userId = _userId, .asset = MovementLedger::Asset::Ticket, .symbol = {}, .amount = -5001, .cause = cause}),
        std::logic_error);
    // The 200 diamonds already held push this sum above kMaxBalance.
    EXPECT_THROW(ledger.Move({.userId = _userId,
                              .asset = MovementLedger::Asset::Diamonds,
                              .symbol = {},
                              .amount = MovementLedger::kMaxBalance,
                              .cause = cause}),
                 std::logic_error);
    // Taking exactly what is held is allowed and leaves 0. The result also shows that the refused
    // move of -5001 took nothing.
    EXPECT_EQ(
        ledger.Move(
            {.userId = _userId, .asset = MovementLedger::Asset::Ticket, .symbol = {}, .amount = -5000, .cause = cause}),
        0);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::DevServer
