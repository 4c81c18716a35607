#include "server/ServerSettings.h"

#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

using Testing::ShippedDocument;
using Testing::ShippedSettingsFile;

TEST(ServerSettingsTest, ReadsTheShippedFile) {
    const auto settings = ServerSettings::Load(ShippedSettingsFile());

    EXPECT_EQ(settings.LatestVersion().latest, "1.0.0");
    EXPECT_EQ(settings.SupportTokens(), (std::vector<std::string>{"usdt", "weth", "wbtc", "matic"}));
    EXPECT_EQ(settings.GameParam(), ShippedDocument()["game_param"]);
}

TEST(ServerSettingsTest, RefusesASettingTheGameCannotRunOnNamingIt) {
    const std::pair<std::function<void(Json&)>, std::string> cases[] = {
        {[](Json& d) { d["game_param"].erase("barrelPropRate"); },
         "\"game_param.barrelPropRate\" must be a number from 0 to 1"},
        {[](Json& d) { d["game_param"]["barrelTokenRate"] = 1.5; },
         "\"game_param.barrelTokenRate\" must be a number from 0 to 1"},
        {[](Json& d) { d["game_param"]["barrelSpawnSpeedBase"] = 0; },
         "\"game_param.barrelSpawnSpeedBase\" must be a number above 0"},
        {[](Json& d) { d["game_param"]["barrelSpeedIncr"] = "fast"; },
         "\"game_param.barrelSpeedIncr\" must be a number, 0 or more"},
        {[](Json& d) { d["game_param"]["barrelHealthBase"] = 1.5; },
         "\"game_param.barrelHealthBase\" must be a whole number, 1 or more"},
        {[](Json& d) { d["game_param"]["barrelCoinBase"] = 3'000'000'000; },
         "\"game_param.barrelCoinBase\" must be a whole number, 0 or more"},
        {[](Json& d) { d["game_param"]["barrelTokenParams"][1]["weight"] = -1; },
         "\"game_param.barrelTokenParams[1].weight\" must be a whole number, 0 or more"},
        {[](Json& d) { d["game_param"]["barrelTokenParams"][0].erase("symbol"); },
         "\"game_param.barrelTokenParams[0].symbol\" must be a text that is not empty"},
        {[](Json& d) { d["game_param"]["barrelPropParams"][2]["prop"] = 0; },
         "\"game_param.barrelPropParams[2].prop\" must be a whole number from 1 to 3"},
        {[](Json& d) { d["game_param"]["barrelPropParams"] = Json::object(); },
         "\"game_param.barrelPropParams\" must be an array of objects"},
        {[](Json& d) { d["game_param"]["barrelPropParams"][0] = 1; },
         "\"game_param.barrelPropParams[0]\" must be an object"},
        {[](Json& d) { d["game_param"] = Json::array(); }, "\"game_param\" must be an object"},
        {[](Json& d) { d["support_tokens"][1] = "we,th"; },
         "\"support_tokens[1]\" must be a token symbol of lower-case letters and digits"},
        {[](Json& d) { d["app_version"]["latest"] = "one"; }, "\"app_version.latest\" must be a version such as 1.0.2"},
        {[](Json& d) { d["app_version"]["update_type"] = 3; },
         "\"app_version.update_type\" must be a whole number from 1 to 2"},
        {[](Json& d) { d.erase("share_uri"); }, "\"share_uri\" must be a text that is not empty"},
        {[](Json& d) { d["economy"]["guns"][0]["price"] = 5; },
         "\"economy.guns[0].hold_seconds\" must be a whole number, 1 or more"},
        {[](Json& d) { d["economy"]["guns"].erase(0); }, "\"economy.guns[0].id\" must be a whole number from 1 to 1"},
        {[](Json& d) { d["economy"]["skills"]["rate"]["fees"][3] = 0; },
         "\"economy.skills.rate.fees[3]\" must be a whole number, 1 or more"},
        {[](Json& d) { d["economy"]["energy"]["refill_seconds"] = 0; },
         "\"economy.energy.refill_seconds\" must be a whole number, 1 or more"},
        {[](Json& d) { d["accounts"]["identity_accounts"][0]["demo"]["damage_level"] = 11; },
         "\"accounts.identity_accounts[0].demo.damage_level\" must be a whole number from 1 to 10"},
        {[](Json& d) { d["accounts"]["identity_accounts"][1]["email"] = "ada@torvane.invalid"; },
         "\"accounts.identity_accounts[1].email\" must be an address no other account has"},
    };
    for (const auto& [spoil, message] : cases) {
        Json document = ShippedDocument();
        spoil(document);
        try {
            ServerSettings settings(document, "settings.json");
            ADD_FAILURE() << "accepted, expected " << message;
        } catch (const ServerSettingsError& error) {
            EXPECT_EQ(error.what(), "settings.json: " + message);
        }
    }
    EXPECT_THROW(ServerSettings::Load("/nonexistent/settings.json"), ServerSettingsError);
}

}  // namespace
}  // namespace Torvane::DevServer
