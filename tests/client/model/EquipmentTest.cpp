/*
 * Builds a complete gun record, parses it into an Equipment and compares each field with the
 * number its member carries. The numbers differ from member to member, so two swapped fields show
 * up. A second helper removes members and reports which one the parser complains about, which also
 * reveals the order of reading.
 */
#include "src/model/Equipment.h"

#include <gtest/gtest.h>

namespace Torvane::Model {
namespace {

Json ShopGun() {
    return Json::parse(R"({"damage": 1, "damage_percent": 2, "equip": 1, "equipment_id": 4, "name": "Viper",
                           "expire": 5, "expire_at": 4102444800, "persistence": 6, "price": 7, "rate": 8,
                           "rate_percent": 9, "token": 10, "chest": 11})");
}

// Returns the member named by the FormatError, or "no error" when the record still builds. With
// several members erased, the answer is the one the constructor reads first, because its first
// failure ends the construction.
std::string ErrorWithout(std::initializer_list<const char*> members) {
    Json gun = ShopGun();
    for (const char* member : members) {
        gun.erase(member);
    }
    try {
        Equipment{gun};
    } catch (const FormatError& error) {
        return error.Member();
    }
    return "no error";
}

TEST(EquipmentTest, EveryMemberLandsInItsFieldAndOnlyTheNameMayBeMissing) {
    const Equipment gun(ShopGun());
    EXPECT_EQ(gun.Damage, 1);
    EXPECT_EQ(gun.DamagePercent, 2);
    EXPECT_EQ(gun.Equip, 1);
    EXPECT_EQ(gun.EquipmentId, 4);
    EXPECT_EQ(gun.Name, "Viper");
    EXPECT_EQ(gun.Expire, 5);
    // 4102444800 is beyond the 32-bit signed limit of 2147483647, so a narrower field would fail
    // here.
    EXPECT_EQ(gun.ExpireAt, 4'102'444'800);
    EXPECT_EQ(gun.Persistence, 6);
    EXPECT_EQ(gun.Price, 7);
    EXPECT_EQ(gun.Rate, 8);
    EXPECT_EQ(gun.RatePercent, 9);
    EXPECT_EQ(gun.Token, 10);
    EXPECT_EQ(gun.Chest, 11);

    Json nameless = ShopGun();
    nameless.erase("name");
    EXPECT_EQ(Equipment(nameless).Name, std::nullopt);
    EXPECT_EQ(ErrorWithout({"token"}), "token");
}

TEST(EquipmentTest, ChestIsReadRightAfterPriceSoItIsTheFirstMissingMemberBeforeTheRates) {
    EXPECT_EQ(ErrorWithout({"chest", "rate"}), "chest");
    EXPECT_EQ(ErrorWithout({"chest", "token"}), "chest");
    EXPECT_EQ(ErrorWithout({"price", "chest"}), "price");
    EXPECT_EQ(ErrorWithout({"expire_at", "chest"}), "expire_at");
}

}  // namespace
}  // namespace Torvane::Model
