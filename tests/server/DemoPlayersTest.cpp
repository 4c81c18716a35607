/*
 * Signs identity accounts in on a backend that runs with demo players and checks the progress they
 * begin with. The fixture turns the option on and restarts, then each test goes from an account's
 * email to a login token and reads the tickets, diamonds, skills, guns and cards through the
 * player's own API calls.
 */
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class DemoPlayersTest : public BackendTest {
protected:
    DemoPlayersTest() {
        // Set before Restart, so that the backend it brings up sees the flag.
        _demoPlayers = true;
        Restart();
    }

    // The login token of the identity account `email`.
    std::string SignIn(const std::string& email) {
        // The email is first turned into a subject, the subject into an ID token and that into the
        // game's login token. An email with no account ends in an empty token.
        const Json accounts = Json::parse(_backend->Handle({"GET", "/identity/accounts", ""}).body)["accounts"];
        for (const auto& account : accounts) {
            if (account["email"] == email) {
                const Json request = {{"subject", account["subject"]}, {"client_id", kClientId}};
                const Json token = Json::parse(_backend->Handle({"POST", "/identity/token", request.dump()}).body);
                return Call("/api/v1/login/firebase", {{"id_token", token["id_token"]}}).data.value("token", "");
            }
        }
        return {};
    }
};

TEST_F(DemoPlayersTest, StartWhereTheSettingsPutThemAndOnlyOnce) {
    const std::string ada = SignIn("ada@torvane.invalid");
    Json info = CallAs(ada, "/api/v1/game/player_info").data;

    EXPECT_EQ(info["asset"]["ticket"], 2400);
    EXPECT_EQ(info["asset"]["diamonds"], 320);
    EXPECT_EQ(info["skill"]["damage"], 5);
    EXPECT_EQ(info["skill"]["rate"], 4);
    EXPECT_EQ(info["equip"]["equip_id"], 3);
    EXPECT_EQ(info["equip"]["equipments"].back()["expire_at"], Now() + 86400);
    EXPECT_EQ(CallAs(SignIn("alan@torvane.invalid"), "/api/v1/game/player_info").data["asset"]["ticket"], 0)
        << "an identity account without demo progress starts afresh";

    ASSERT_EQ(CallAs(ada, "/api/v1/game/damage_levelup").error, 0);
    // The level-up has taken damage from 5 to 6. Putting the demo progress in a second time would
    // bring back 5, so the 6 below shows that the stored player was kept.
    Restart();
    info = CallAs(SignIn("ada@torvane.invalid"), "/api/v1/game/player_info").data;
    EXPECT_EQ(info["skill"]["damage"], 6) << "a player already there is left as it is";
    // `ada` is the token from before the restart, so this also needs old logins to stay valid.
    EXPECT_EQ(info["id"], CallAs(ada, "/api/v1/user/info").data["user"]["id"]);
}

TEST_F(DemoPlayersTest, HaveCardsSomeMountedAndMining) {
    const std::string ada = SignIn("ada@torvane.invalid");

    const Json slots = CallAs(ada, "/api/v1/miner/card_slots").data;
    EXPECT_EQ(slots["slots"].size(), 6u);
    EXPECT_EQ(slots["slots"][0]["quality"], 2);
    EXPECT_EQ(slots["slots"][2]["durability"], 0) << "one worn out, to show a repair";
    EXPECT_EQ(slots["slots"][3], nullptr);
    EXPECT_EQ(slots["harvest"], 12 + 3);
    // The 12 and 3 that make up the harvest of 15 each count five times here: 60 + 15 + 72 = 147.
    EXPECT_EQ(CallAs(ada, "/api/v1/miner/info").data["income"], 5 * 12 + 5 * 3 + 72);
    EXPECT_EQ(CallAs(ada, "/api/v1/miner/cards", {{"page", 1}, {"size", 20}, {"quality", 0}, {"level", 0}})
                  .data["cards"]
                  .size(),
              5u);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::DevServer
