/*
 * Reads a full player answer, with its nested asset, attribute, equipment and skill records, and
 * checks one or more fields from each part. The error test then damages one place at a time in a
 * fresh copy and compares the message, which has to carry the path from the outermost record down
 * to the damaged value.
 */
#include "src/model/PlayerData.h"
#include "tests/support/ModelErrors.h"

#include <gtest/gtest.h>

namespace Torvane::Model {
namespace {

using Testing::ErrorOf;

// Built anew on each call, so a test can alter its copy freely. The notices mix a number, a number
// as text and a value without a named constant, and "is_chest" is a number although the field is a
// boolean.
Json Player() {
    return Json::parse(R"({
        "id": 42,
        "asset": {"ticket": 150, "diamonds": 12, "energy": 3, "energy_settle_at": 1700000000,
                  "energy_next_at": 1700000600, "energy_max": 10, "fish_highest_score": 0},
        "attr": {"chest": 0, "damage": 5, "rate": 2, "token": 1},
        "equip": {"equip_id": 2, "is_chest": 1,
                  "equipments": [{"equip": 2, "expire_at": 1700086400, "hook_id": 7, "persistence": 90}]},
        "skill": {"damage": 3, "damage_next_fee": 1200, "rate": 2, "rate_next_fee": 900},
        "notices": [1, "2", 7]})");
}

TEST(PlayerDataTest, NestedRecordsAreReadAndUnknownNoticesAreKept) {
    const PlayerData player(Player());

    EXPECT_EQ(player.UserID, 42);
    EXPECT_EQ(player.Asset.EnergyNextAt, 1'700'000'600);
    EXPECT_EQ(player.Attr.Damage, 5);
    EXPECT_TRUE(player.Equip.IsChest);
    ASSERT_EQ(player.Equip.Equipments.size(), 1u);
    EXPECT_EQ(player.Equip.Equipments[0].HookID, 7);
    EXPECT_EQ(player.Skill.RateNextFee, 900);
    // The text "2" converts like a number. The value 7 has no name in the expectations, yet it is
    // kept as Notice{7} in its place instead of being dropped or refused.
    EXPECT_EQ(player.Notices, (std::vector<Notice>{Notice::InviteReward, Notice::EquipmentReward, Notice{7}}));

    Json quiet = Player();
    // An empty list is fine, whereas a missing one is an error in the next test.
    quiet["notices"] = Json::array();
    EXPECT_TRUE(PlayerData(quiet).Notices.empty());
}

TEST(PlayerDataTest, AMissingOrMalformedPartNamesItsPath) {
    // Takes a JSON pointer, so it can put a wrong value at any depth, for instance
    // "/equip/equipments/0/hook_id".
    const auto with = [](const char* pointer, Json value) {
        Json json = Player();
        json[Json::json_pointer(pointer)] = std::move(value);
        return json;
    };
    // Takes a plain key and so removes members of the outermost record only.
    const auto without = [](const char* member) {
        Json json = Player();
        json.erase(member);
        return json;
    };
    EXPECT_EQ(ErrorOf<PlayerData>(without("skill")), "member \"skill\" is missing; expected a JSON object");
    // A list of plain numbers announces "32-bit integers" as its elements, while a list of records
    // such as the equipments announces "objects".
    EXPECT_EQ(ErrorOf<PlayerData>(without("notices")),
              "member \"notices\" is missing; expected a JSON array of 32-bit integers");
    EXPECT_EQ(ErrorOf<PlayerData>(with("/notices", Json::object())),
              "member \"notices\" holds an object; expected a JSON array of 32-bit integers");
    // The array is sound but one element is not, so the path names the index and the expectation
    // is that of a single element.
    EXPECT_EQ(ErrorOf<PlayerData>(with("/notices/1", nullptr)),
              "member \"notices[1]\" holds null; expected a 32-bit integer");
    EXPECT_EQ(ErrorOf<PlayerData>(with("/equip/equipments", nullptr)),
              "member \"equip.equipments\" holds null; expected a JSON array of objects");
    EXPECT_EQ(ErrorOf<PlayerData>(with("/equip/equipments/0/hook_id", "seven")),
              "member \"equip.equipments[0].hook_id\" holds the text \"seven\"; expected a 32-bit integer");
}

}  // namespace
}  // namespace Torvane::Model
