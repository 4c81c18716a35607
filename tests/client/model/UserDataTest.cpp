/*
 * Reads the account answer and concentrates on the address map, where null, an empty object and a
 * missing member mean three different things. The helper supplies a valid record around whatever
 * map a test wants to try.
 */
#include "src/model/UserData.h"
#include "tests/support/ModelErrors.h"

#include <gtest/gtest.h>

namespace Torvane::Model {
namespace {

using Addresses = std::map<std::string, std::string>;
using Testing::ErrorOf;

Json User(Json addressMap) {
    Json json = Json::parse(R"({"user": {"avatar": null, "nickname": "Guest 7", "id": 7},
                                "user_assets": {"ticket": 1, "diamonds": 2, "energy": 3}, "invite_code": "K7Q2"})");
    json["address_map"] = std::move(addressMap);
    return json;
}

TEST(UserDataTest, TheAddressMapIsNothingForNullAndLeavesOutNetworksWithoutAnAddress) {
    // A network with null is left out of the map, while the number 5 is kept as the text "5".
    const UserData user(User(Json::parse(R"({"TRC20": "TXa1", "ERC20": null, "BEP20": 5})")));
    EXPECT_EQ(user.UserDetail.Avatar, std::nullopt);
    EXPECT_EQ(user.UserDetail.Nickname, "Guest 7");
    EXPECT_EQ(user.UserAsset.Energy, 3);
    EXPECT_EQ(user.InviteCode, "K7Q2");
    EXPECT_EQ(user.AddressMap, (Addresses{{"TRC20", "TXa1"}, {"BEP20", "5"}}));

    // Null gives no map at all; an empty object gives a map without entries. Callers can tell the
    // two apart.
    EXPECT_EQ(UserData(User(nullptr)).AddressMap, std::nullopt);
    EXPECT_EQ(UserData(User(Json::object())).AddressMap, Addresses{});

    // Null is allowed but absence is not, so the member has to be erased to provoke the error.
    Json unmapped = User(nullptr);
    unmapped.erase("address_map");
    EXPECT_EQ(ErrorOf<UserData>(unmapped), "member \"address_map\" is missing; expected a JSON object");
    EXPECT_EQ(ErrorOf<UserData>(User(Json::array())), "member \"address_map\" holds an array; expected a JSON object");
    // Entries are checked one by one, and the network's name becomes part of the path.
    EXPECT_EQ(ErrorOf<UserData>(User({{"TRC20", {{"address", "TXa1"}}}})),
              "member \"address_map.TRC20\" holds an object; expected a text");
}

}  // namespace
}  // namespace Torvane::Model
