/*
 * Checks what a player sees of energy, skills, guns and diamonds through the player_info and
 * level-up endpoints. Each test makes its own guest, changes its state by calls or by moving the
 * test clock with Advance(), and reads the result back through PlayerInfo(). The expected numbers
 * rest on the settings the server was started with; the richer fixture raises the starting
 * diamonds and restarts the server before a guest is made.
 */
#include "server/http/EndpointError.h"
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class PlayerEndpointsTest : public BackendTest {
protected:
    // Reads the state afresh from the server, so a test sees what was stored and not just what the
    // changing call replied.
    Json PlayerInfo(const std::string& token) {
        const Reply reply = CallAs(token, "/api/v1/game/player_info");
        EXPECT_EQ(reply.error, 0) << reply.message;
        return reply.data;
    }
};

// A player with diamonds enough for every level.
class RichPlayerEndpointsTest : public PlayerEndpointsTest {
protected:
    // The base constructor has already run by now, so the new amount needs a Restart() to take
    // effect. The 60 diamonds of a default player would pay for levels 2 and 3 (10 + 20) but not
    // for the next fee of 35.
    RichPlayerEndpointsTest() : PlayerEndpointsTest() {
        _settings["economy"]["start"]["diamonds"] = 5000;
        Restart();
    }
};

TEST_F(PlayerEndpointsTest, ANewPlayerStartsWithFullEnergyLevelOneSkillsAndTheDefaultGun) {
    const std::string token = GuestToken();
    const Json info = PlayerInfo(token);

    EXPECT_EQ(info["id"], UserIdOf(token));
    // With energy at its maximum no refill is due, which energy_next_at reports as 0. Comparing
    // energy_settle_at exactly with Now() needs a clock that stands still between the calls.
    EXPECT_EQ(info["asset"], Json({{"ticket", 0},
                                   {"diamonds", 60},
                                   {"energy", 10},
                                   {"energy_settle_at", Now()},
                                   {"energy_next_at", 0},
                                   {"energy_max", 10},
                                   {"fish_highest_score", 0}}));
    // At level 1 the damage is 1 but the rate is 3: a skill's level and the attribute it gives are
    // separate numbers.
    EXPECT_EQ(info["attr"], Json({{"chest", 0}, {"damage", 1}, {"rate", 3}, {"token", 0}}));
    EXPECT_EQ(info["equip"], Json({{"equip_id", 1},
                                   {"equipments",
                                    {{{"equip", 1}, {"expire_at", 0}, {"hook_id", 1}, {"persistence", 1}},
                                     {{"equip", 2}, {"expire_at", 0}, {"hook_id", 0}, {"persistence", 1}}}},
                                   {"is_chest", false}}));
    EXPECT_EQ(info["skill"], Json({{"damage", 1}, {"damage_next_fee", 10}, {"rate", 1}, {"rate_next_fee", 10}}));
    EXPECT_EQ(info["notices"], Json::array()) << "the free guns are no news";
}

TEST_F(PlayerEndpointsTest, EnergyRefillsOnePointAtATimeUpToTheMaximum) {
    const std::string token = GuestToken();
    // Three games at one point each take energy from 10 to 7, all at the same clock time.
    for (int game = 0; game < 3; ++game) {
        ASSERT_EQ(CallAs(token, "/api/v1/game/game_start").error, 0);
    }
    const std::int64_t spentAt = Now();
    // Pairs the energy with the time of its next point, so each check below covers both at once.
    const auto energy = [&] {
        const Json asset = PlayerInfo(token)["asset"];
        return std::pair{asset["energy"].get<int>(), asset["energy_next_at"].get<std::int64_t>()};
    };

    EXPECT_EQ(energy(), std::pair(7, spentAt + 600));
    // One second short of the 600 a point takes, nothing has changed; the next second brings the
    // point and sets the following one 600 seconds later.
    Advance(599);
    EXPECT_EQ(energy(), std::pair(7, spentAt + 600));
    Advance(1);
    EXPECT_EQ(energy(), std::pair(8, spentAt + 1200));
    // Spending keeps the refill under way: the next point is due when it was.
    ASSERT_EQ(CallAs(token, "/api/v1/game/game_start").error, 0);
    EXPECT_EQ(energy(), std::pair(7, spentAt + 1200));
    // The three missing points need at most 1800 of these 6000 seconds. The rest is not saved up:
    // energy stops at 10 and no next point is due.
    Advance(10 * 600);
    EXPECT_EQ(energy(), std::pair(10, std::int64_t{0}));
}

TEST_F(PlayerEndpointsTest, ALevelUpCostsItsFeeInDiamonds) {
    const std::string token = GuestToken();

    const Reply damage = CallAs(token, "/api/v1/game/damage_levelup");
    const Reply rate = CallAs(token, "/api/v1/game/rate_levelup");

    ASSERT_EQ(damage.error, 0) << damage.message;
    EXPECT_EQ(damage.data["skill"]["damage"], 2);
    EXPECT_EQ(damage.data["skill"]["damage_next_fee"], 20);
    // Both first levels cost 10, so 60 diamonds become 40.
    EXPECT_EQ(rate.data["asset"]["diamonds"], 40);
    const Json info = PlayerInfo(token);
    EXPECT_EQ(info["skill"], Json({{"damage", 2}, {"damage_next_fee", 20}, {"rate", 2}, {"rate_next_fee", 20}}));
    EXPECT_EQ(info["attr"]["damage"], 2);
    EXPECT_EQ(info["attr"]["rate"], 4);
    // 40 diamonds: the next two damage levels cost 20 and 35.
    EXPECT_EQ(CallAs(token, "/api/v1/game/damage_levelup").error, 0);
    // The level before cost 20 and left 20 diamonds, less than the 35 this one needs.
    const Reply poor = CallAs(token, "/api/v1/game/damage_levelup");
    EXPECT_EQ(poor.error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(poor.message, "Diamonds are not enough");
    EXPECT_EQ(PlayerInfo(token)["asset"]["diamonds"], 20) << "a refused level-up costs nothing";
}

TEST_F(RichPlayerEndpointsTest, TheHighestLevelHasNoFeeAndGoesNoHigher) {
    const std::string token = GuestToken();
    // Nine level-ups lead from level 1 to level 10.
    for (int level = 1; level < 10; ++level) {
        ASSERT_EQ(CallAs(token, "/api/v1/game/damage_levelup").error, 0) << level;
    }

    // Over 4000 diamonds are left, so the refusal comes from the level limit and not from the
    // price.
    const Reply beyond = CallAs(token, "/api/v1/game/damage_levelup");

    EXPECT_EQ(beyond.error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(beyond.message, "This skill is at its highest level");
    const Json info = PlayerInfo(token);
    EXPECT_EQ(info["skill"]["damage"], 10);
    EXPECT_EQ(info["skill"]["damage_next_fee"], 0);
    EXPECT_EQ(info["attr"]["damage"], 10);
    // The nine fees add up to 920, which leaves 4080; the refused tenth call takes nothing.
    EXPECT_EQ(info["asset"]["diamonds"], 5000 - (10 + 20 + 35 + 55 + 80 + 110 + 150 + 200 + 260));
}

}  // namespace
}  // namespace Torvane::DevServer
