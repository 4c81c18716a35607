/*
 * Checks the gun shop through the API: what it lists, how a purchase is paid for and runs out, and
 * which requests are refused. The fixture signs in one guest with a known number of diamonds, and
 * its short helpers make the calls with that guest's token. Time moves by Advance, so expiry is
 * tested without waiting.
 */
#include "server/http/EndpointError.h"
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class EquipmentEndpointsTest : public BackendTest {
protected:
    EquipmentEndpointsTest() {
        // Changed before the restart and before the guest is created, because a new player gets
        // the starting balance of the settings in force. 200 pays for gun 3, at 60, but not for
        // gun 6.
        _settings["economy"]["start"]["diamonds"] = 200;
        Restart();
        _token = GuestToken();
    }

    // Takes Json rather than a number, so that tests can also send ids of the wrong type.
    Reply Buy(const Json& id) { return CallAs(_token, "/api/v1/game/buy_equipment", {{"equipment_id", id}}); }
    Reply Equip(const Json& id) { return CallAs(_token, "/api/v1/game/equipment_equip", {{"equipment_id", id}}); }
    Json Shop() { return CallAs(_token, "/api/v1/game/equipment_shop").data["equipments"]; }
    Json PlayerInfo() { return CallAs(_token, "/api/v1/game/player_info").data; }

    std::string _token;
};

TEST_F(EquipmentEndpointsTest, TheShopListsEveryGunWithThePlayersStateForIt) {
    const Json shop = Shop();

    ASSERT_EQ(shop.size(), 6u);
    EXPECT_EQ(shop[0], Json({{"damage", 0},
                             {"damage_percent", 0},
                             {"equip", 1},
                             {"equipment_id", 1},
                             {"name", "Pistol"},
                             {"expire", 0},
                             {"expire_at", 0},
                             {"persistence", 1},
                             {"price", 0},
                             {"chest", 0},
                             {"rate", 0},
                             {"rate_percent", 0},
                             {"token", 0}}));
    EXPECT_EQ(shop[1]["chest"], 1) << "the tutorial's gun pierces token barrels";
    EXPECT_EQ(shop[1]["price"], 0);
    // Starts after the two guns priced 0, so the first comparison also shows that gun 3 costs
    // something. Prices must rise strictly with the id, which is the index plus one.
    for (std::size_t i = 2; i < shop.size(); ++i) {
        EXPECT_EQ(shop[i]["equipment_id"], i + 1);
        EXPECT_GT(shop[i]["price"], shop[i - 1]["price"]);
        EXPECT_GT(shop[i]["expire"], 0);
        EXPECT_EQ(shop[i]["equip"], 0);
        EXPECT_EQ(shop[i]["expire_at"], 0);
        EXPECT_GT(shop[i]["damage"].get<int>() + shop[i]["rate"].get<int>(), 0) << "better in damage or rate";
    }
}

TEST_F(EquipmentEndpointsTest, ABoughtGunIsHeldForItsTimeAndCanBeUsed) {
    const Reply bought = Buy(3);

    ASSERT_EQ(bought.error, 0) << bought.message;
    // The price of 60 has been taken from the 200 diamonds, which leaves 140.
    EXPECT_EQ(bought.data, Json({{"equipment_id", 3}, {"expire_at", Now() + 86400}, {"diamonds", 140}}));
    EXPECT_EQ(Shop()[2]["expire_at"], Now() + 86400);
    EXPECT_EQ(PlayerInfo()["notices"], Json::array({2})) << "a new gun to try";
    ASSERT_EQ(Equip(3).error, 0);
    Json info = PlayerInfo();
    EXPECT_EQ(info["equip"]["equip_id"], 3);
    // The player's own damage of 1 plus the gun's 2; it falls back to 1 below, when the gun is
    // gone.
    EXPECT_EQ(info["attr"]["damage"], 1 + 2);
    EXPECT_EQ(info["equip"]["equipments"].back(),
              Json({{"equip", 3}, {"expire_at", Now() + 86400}, {"hook_id", 2}, {"persistence", 0}}));
    EXPECT_EQ(Shop()[2]["equip"], 1);

    // A purchase while held adds to the time left.
    Advance(3600);
    // Now() - 3600 is the moment of the first purchase. The second day is added to the old expiry,
    // giving 172,800 seconds from that moment; counted from the second purchase it would be
    // 90,000.
    EXPECT_EQ(Buy(3).data["expire_at"], Now() - 3600 + 2 * 86400);
    // When the time runs out the default gun is back in use, and the gun is for sale again.
    Advance(2 * 86400);
    info = PlayerInfo();
    EXPECT_EQ(info["equip"]["equip_id"], 1);
    EXPECT_EQ(info["attr"]["damage"], 1);
    // The two free guns are left.
    EXPECT_EQ(info["equip"]["equipments"].size(), 2u);
    EXPECT_EQ(Shop()[0]["equip"], 1);
    EXPECT_EQ(Equip(3).message, "Buy this gun first");
}

TEST_F(EquipmentEndpointsTest, FreeGunsAreUsedWithoutBuying) {
    ASSERT_EQ(Equip(2).error, 0);

    const Json info = PlayerInfo();
    EXPECT_EQ(info["equip"]["equip_id"], 2);
    EXPECT_EQ(info["equip"]["is_chest"], true);
    EXPECT_EQ(info["attr"]["chest"], 1);
    EXPECT_EQ(info["notices"], Json::array()) << "every gun at hand was tried";
    // A price of 0 does not make a gun buyable: the purchase is refused rather than carried out
    // for nothing.
    EXPECT_EQ(Buy(2).message, "This gun is free");
    EXPECT_EQ(Equip(1).error, 0);
}

TEST_F(EquipmentEndpointsTest, RefusesAGunThePlayerCannotHaveOrAMalformedId) {
    EXPECT_EQ(Buy(6).message, "Diamonds are not enough");
    EXPECT_EQ(Equip(4).message, "Buy this gun first");
    // 7 is a well-formed id just past the six guns, so it is reported as not found, unlike the
    // malformed ids below.
    EXPECT_EQ(Buy(7).error, static_cast<int>(ErrorCode::NotFound));
    EXPECT_EQ(Equip(7).message, "There is no such gun");
    // Zero, a negative number, a text, a fraction, a number too large for 32 bits and null are all
    // refused as malformed, before any gun is looked up.
    for (const Json& id : {Json(0), Json(-3), Json("3"), Json(3.5), Json(5'000'000'000), Json()}) {
        EXPECT_EQ(Buy(id).error, static_cast<int>(ErrorCode::InvalidParameter)) << id;
    }
    // None of the refusals above may have cost diamonds or changed the gun in use.
    EXPECT_EQ(PlayerInfo()["asset"]["diamonds"], 200);
    EXPECT_EQ(PlayerInfo()["equip"]["equip_id"], 1);
}

}  // namespace
}  // namespace Torvane::DevServer
