/*
 * Plays games against the backend's endpoints as a guest: a start gives a log id, Advance moves
 * the server's time on, and a settlement for that id credits coins and tokens. The order matters,
 * because a result is weighed against the time since the start, so a test that wants more than the
 * first barrel's coins accepted ages the game first. Balances are then read back to show that
 * refused and repeated settlements add nothing.
 */
#include "server/http/EndpointError.h"
#include "server/store/Database.h"
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class GameEndpointsTest : public BackendTest {
protected:
    // The diamonds must be in the settings before the restart, and the guest made after it, for
    // the new account to begin with the 1000 that pay for a gun below.
    GameEndpointsTest() {
        _settings["economy"]["start"]["diamonds"] = 1000;
        Restart();
        _token = GuestToken();
    }

    // A refused start is reported here without ending the test. A reply that lacks the id gives 0,
    // which a settlement refuses as invalid.
    std::int64_t Start() {
        const Reply reply = CallAs(_token, "/api/v1/game/game_start");
        EXPECT_EQ(reply.error, 0) << reply.message;
        return reply.data.value("log_id", std::int64_t{0});
    }

    // The request the client builds: "coin", "game_log_id", "tokens".
    static Json Result(std::int64_t logId, const Json& coin, Json tokens = Json::array()) {
        return {{"coin", coin}, {"game_log_id", logId}, {"tokens", std::move(tokens)}};
    }
    // An empty token stands for the fixture's own guest.
    Reply Settle(const Json& result, const std::string& token = {}) {
        return CallAs(token.empty() ? _token : token, "/api/v1/game/game_settle", result);
    }
    std::int64_t Tickets() { return CallAs(_token, "/api/v1/game/player_info").data["asset"]["ticket"]; }

    std::string _token;
};

TEST_F(GameEndpointsTest, AGameCostsEnergyAndOpensALog) {
    const Reply first = CallAs(_token, "/api/v1/game/game_start");
    const Reply second = CallAs(_token, "/api/v1/game/game_start");

    ASSERT_EQ(first.error, 0) << first.message;
    EXPECT_EQ(first.data["energy"], 9);
    EXPECT_GT(second.data["log_id"], first.data["log_id"]);
    // Two games are open already, so this starts eight more and uses up the ten energy; the
    // eleventh start is the one refused.
    for (int game = 2; game < 10; ++game) {
        Start();
    }
    const Reply tired = CallAs(_token, "/api/v1/game/game_start");
    EXPECT_EQ(tired.error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(tired.message, "Energy is not enough");
}

TEST_F(GameEndpointsTest, ASettlementCreditsOnceAndARepeatGetsTheSameReply) {
    const std::int64_t logId = Start();
    Advance(60);
    // The balance is the float 0.1 widened to a double; the reply must give a plain 0.1. The outer
    // braces make an array holding one object.
    const Json result = Result(logId, 200, {{{"symbol", "usdt"}, {"balance", 0.10000000149011612}}});

    const Reply settled = Settle(result);

    ASSERT_EQ(settled.error, 0) << settled.message;
    EXPECT_EQ(settled.data, Json({{"game_log_id", logId},
                                  {"coin", 200},
                                  {"tokens", {{{"symbol", "usdt"}, {"balance", 0.1}}}},
                                  {"ticket", 200},
                                  {"diamond_videos_left", 10}}));
    Restart();  // the grant is durable
    EXPECT_EQ(Settle(result).data, settled.data);
    // One coin more makes it another result, so it conflicts instead of getting the first reply
    // again, and the tickets stay at 200.
    const Reply other = Settle(Result(logId, 201, result["tokens"]));
    EXPECT_EQ(other.error, static_cast<int>(ErrorCode::Conflict));
    EXPECT_EQ(other.message, "This game was settled already with another result");
    EXPECT_EQ(Tickets(), 200);
    EXPECT_EQ(CallAs(_token, "/api/v1/game/player_info").data["asset"]["fish_highest_score"], 200);
}

TEST_F(GameEndpointsTest, OnlyThePlayersOwnGameSettles) {
    const std::int64_t logId = Start();
    const std::string other = GuestToken("other-device");

    const Reply stranger = Settle(Result(logId, 10), other);
    const Reply unknown = Settle(Result(logId + 100, 10));

    EXPECT_EQ(stranger.error, static_cast<int>(ErrorCode::NotFound));
    EXPECT_EQ(stranger.message, "There is no such game");
    EXPECT_EQ(unknown.message, "There is no such game");
    EXPECT_EQ(Settle(Result(logId, 10)).error, 0) << "the owner still can";
}

TEST_F(GameEndpointsTest, RefusesAResultTheGameCannotHavePaid) {
    const std::int64_t logId = Start();

    // At once only the first barrel can have broken: at most 1.5 × 2 × (5 + 2 × 1) coins.
    EXPECT_EQ(Settle(Result(logId, 22)).message, "This game's result cannot be accepted");
    EXPECT_EQ(Settle(Result(logId, 0, {{{"symbol", "doge"}, {"balance", 1}}})).message,
              "This game's result cannot be accepted");
    Advance(60);
    EXPECT_EQ(Settle(Result(logId, 5000)).error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(Settle(Result(logId, 0, {{{"symbol", "wbtc"}, {"balance", 0.001}}})).error,
              static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(Settle(Result(logId, 21)).error, 0) << "a refused result leaves the game open";

    const std::int64_t old = Start();
    // One second more than a day, after which even a result of nothing is refused.
    Advance(86401);
    EXPECT_EQ(Settle(Result(old, 0)).message, "This game is too old to settle");
}

TEST_F(GameEndpointsTest, TheGunInUseAtTheStartAddsItsTokenBonus) {
    ASSERT_EQ(CallAs(_token, "/api/v1/game/buy_equipment", {{"equipment_id", 5}}).error, 0);
    ASSERT_EQ(CallAs(_token, "/api/v1/game/equipment_equip", {{"equipment_id", 5}}).error, 0);
    const std::int64_t logId = Start();
    // Gun 1 is put back before settling, so the bonus of a tenth, from 0.2 to 0.22, can only come
    // from the gun in use at the start.
    ASSERT_EQ(CallAs(_token, "/api/v1/game/equipment_equip", {{"equipment_id", 1}}).error, 0);
    Advance(30);

    const Reply settled = Settle(Result(logId, 0, {{{"symbol", "usdt"}, {"balance", 0.2}}}));

    ASSERT_EQ(settled.error, 0) << settled.message;
    EXPECT_EQ(settled.data["tokens"][0]["balance"], 0.22);
    Database store(_directory / "data" / "devserver.db");
    // The table holds whole billionths: 0.22 × 1,000,000,000 = 220,000,000.
    EXPECT_EQ(store.SelectInt("SELECT amount FROM token_balances WHERE symbol = 'usdt'"), 220'000'000);
}

TEST_F(GameEndpointsTest, RefusesAMalformedSettlement) {
    const std::int64_t logId = Start();
    Advance(60);
    const Json usdt = {{"symbol", "usdt"}, {"balance", 0.01}};
    // The game is a minute old, so one coin would fit and the refusals concern the form alone. For
    // example, 3,000,000,000 exceeds the 2,147,483,647 of a signed 32-bit integer, {1} is an array
    // whose entry is no object, and the last two lack the tokens and the game id.
    const Json cases[] = {
        Result(logId, -1),
        Result(logId, "5"),
        Result(logId, 3'000'000'000),
        Result(logId, 1.5),
        Result(0, 1),
        Result(logId, 1, Json::object()),
        Result(logId, 1, {1}),
        Result(logId, 1, {{{"symbol", "usdt"}, {"balance", -0.01}}}),
        Result(logId, 1, {{{"symbol", "usdt"}, {"balance", "0.01"}}}),
        Result(logId, 1, {{{"symbol", ""}, {"balance", 0.01}}}),
        Result(logId, 1, {{{"balance", 0.01}}}),
        Result(logId, 1, {usdt, usdt}),
        Result(logId, 1, Json(std::vector<Json>(33, usdt))),
        {{"coin", 1}, {"game_log_id", logId}},
        {{"coin", 1}, {"tokens", Json::array()}},
    };
    for (const Json& request : cases) {
        EXPECT_EQ(Settle(request).error, static_cast<int>(ErrorCode::InvalidParameter)) << request.dump();
    }
    EXPECT_EQ(Tickets(), 0);
}

}  // namespace
}  // namespace Torvane::DevServer
