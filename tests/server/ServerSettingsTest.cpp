/*
 * Checks that ServerSettings accepts the shipped settings file and refuses a document with a bad
 * value, naming the setting at fault. The refusals are a table: each row pairs a function that
 * spoils one thing in a fresh copy of the shipped document with the message expected for it. Since
 * the rows start from the shipped values, changing that file can change the numbers in the
 * messages. Loading from a path and building from a JSON document are both covered, and both
 * report failure as ServerSettingsError.
 */
#include "server/ServerSettings.h"

#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

using Testing::ShippedDocument;
using Testing::ShippedSettingsFile;

// Compares a few values with literals, so a change to the version or the tokens of the shipped
// file has to be repeated here. The token list is compared in order.
TEST(ServerSettingsTest, ReadsTheShippedFile) {
    const auto settings = ServerSettings::Load(ShippedSettingsFile());

    EXPECT_EQ(settings.LatestVersion().latest, "1.0.0");
    EXPECT_EQ(settings.SupportTokens(), (std::vector<std::string>{"usdt", "weth", "wbtc", "matic"}));
    // The game parameters are compared with the document itself, so tuning them does not break
    // this test.
    EXPECT_EQ(settings.GameParam(), ShippedDocument()["game_param"]);
}

// A games task is normally limited by a new player's energy: with the shipped values it allows 10
// games, and the table below expects a target of 11 to be refused. At a cost of 0 energy sets no
// limit, so even a target of 1000 has to pass. This also covers the zero cost itself, which must
// not upset the calculation of how many games the energy allows.
TEST(ServerSettingsTest, FreeGamesReachEveryGamesTask) {
    Json document = ShippedDocument();
    document["economy"]["energy"]["game_cost"] = 0;
    document["missions"]["tasks"][0]["target"] = 1000;

    EXPECT_NO_THROW(ServerSettings(document, "settings.json"));
}

// The expected texts show the rules between settings as well as the plain ranges. Ids and indexes
// count up from 1 in list order, so a wrong one at position 1 gets the range "from 2 to 2". The
// stars of the boxes rise: after a first box at 10, the second must have at least 11, and none may
// ask for more than the 50 stars all tasks give. An achievement for saved addresses cannot ask for
// 5 when the wallet has 4 networks.
TEST(ServerSettingsTest, RefusesASettingTheGameCannotRunOnNamingIt) {
    // A row erases a member, gives it the wrong type or moves it out of range; a missing member
    // gets the same message as a bad one. Some rows spoil one setting and expect another to be
    // named: giving the free first gun a price makes its hold_seconds required, and an exchange
    // rate of 3 makes the step the fault, as it no longer buys whole billionths. The coin base of
    // 3'000'000'000 is a whole number but larger than a signed 32-bit integer holds. A compose_fee
    // is required on a lower card and forbidden on the highest, the last level of the last
    // quality.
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
        {[](Json& d) { d["store"]["page_cache_kib"] = 8; },
         "\"store.page_cache_kib\" must be a whole number from 64 to 1048576"},
        {[](Json& d) { d["miner"]["slots"] = 0; }, "\"miner.slots\" must be a whole number from 1 to 24"},
        {[](Json& d) { d["miner"].erase("capacity"); }, "\"miner.capacity\" must be a whole number, 1 or more"},
        {[](Json& d) { d["miner"]["qualities"].erase(2); },
         "\"miner.qualities\" must be a list of the three qualities Rough, Rare and Epic"},
        {[](Json& d) { d["miner"]["qualities"][1]["levels"].erase(0); },
         "\"miner.qualities[1].levels\" must be a list of 5 levels, as many as the first quality's"},
        {[](Json& d) { d["miner"]["qualities"][0]["levels"][3]["harvest"] = 0; },
         "\"miner.qualities[0].levels[3].harvest\" must be a whole number from 1 to 1000000"},
        {[](Json& d) { d["miner"]["qualities"][0]["levels"][1].erase("compose_fee"); },
         "\"miner.qualities[0].levels[1].compose_fee\" must be a whole number, 1 or more"},
        {[](Json& d) { d["miner"]["qualities"][2]["levels"][4]["compose_fee"] = 10; },
         "\"miner.qualities[2].levels[4].compose_fee\" must be absent: the highest card of all cannot be combined"},
        {[](Json& d) { d["miner"]["qualities"][1]["levels"][0]["picture"] = 7; },
         "\"miner.qualities[1].levels[0].picture\" must be a whole number from 1 to 6"},
        {[](Json& d) {
             // The loop needs a reference, as a copy would leave the document unchanged. A weight
             // of 0 is allowed for a single quality; the fault is that all are 0, which leaves
             // nothing to draw.
             for (auto& quality : d["miner"]["qualities"]) {
                 quality["draw_weight"] = 0;
             }
         },
         "\"miner.qualities\" must be a list where at least one quality has a draw_weight above 0"},
        {[](Json& d) { d["miner"]["draw_offers"][1]["index"] = 3; },
         "\"miner.draw_offers[1].index\" must be a whole number from 2 to 2"},
        {[](Json& d) { d["miner"]["draw_offers"][0]["ticket"] = -100; },
         "\"miner.draw_offers[0].ticket\" must be a whole number, 1 or more"},
        {[](Json& d) { d["accounts"]["identity_accounts"][0]["demo"]["cards"][1]["slot"] = 1; },
         "\"accounts.identity_accounts[0].demo.cards[1].slot\" must be a slot no other card of the player is in"},
        {[](Json& d) { d["accounts"]["identity_accounts"][0]["demo"]["cards"][0]["hours"] = 193; },
         "\"accounts.identity_accounts[0].demo.cards[0].hours\" must be a whole number from 0 to 192"},
        {[](Json& d) { d["wallet"]["tokens"][0]["exchange"]["rate"] = 0; },
         "\"wallet.tokens[0].exchange.rate\" must be a whole number, 1 or more"},
        {[](Json& d) { d["wallet"]["tokens"][1]["exchange"]["step"] = -100; },
         "\"wallet.tokens[1].exchange.step\" must be a whole number, 1 or more"},
        {[](Json& d) { d["wallet"]["tokens"][0]["exchange"]["rate"] = 3; },
         "\"wallet.tokens[0].exchange.step\" must be a number of coins that buys whole billionths of the token at "
         "the rate"},
        {[](Json& d) { d["wallet"]["usdt_ticket_rate"] = 0; },
         "\"wallet.usdt_ticket_rate\" must be a whole number, 1 or more"},
        {[](Json& d) { d["wallet"]["tokens"][0]["networks"][0]["address_form"] = "bech32"; },
         "\"wallet.tokens[0].networks[0].address_form\" must be \"hex\" or \"base58-tron\""},
        {[](Json& d) { d["wallet"]["tokens"][1]["withdrawals"][0]["id"] = 2; },
         "\"wallet.tokens[1].withdrawals[0].id\" must be an id no other withdrawal option has"},
        {[](Json& d) { d["wallet"]["tokens"][0]["withdrawals"][0]["amount"] = 0; },
         "\"wallet.tokens[0].withdrawals[0].amount\" must be a number above 0"},
        {[](Json& d) { d["wallet"]["payout"]["ended_after_seconds"] = 3601; },
         "\"wallet.payout.ended_after_seconds\" must be a whole number from 61 to 3600"},
        {[](Json& d) { d["team"]["reward_type"] = 3; },
         "\"team.reward_type\" must be 2 (tickets), 4 (energy) or 5 (diamonds)"},
        {[](Json& d) { d["team"]["daily_claim_limit"] = 0; },
         "\"team.daily_claim_limit\" must be a whole number from 1 to 1000"},
        {[](Json& d) { d["missions"]["tasks"][0]["count"] = "jumps"; },
         "\"missions.tasks[0].count\" must be one of games, coins, videos, skills, draws"},
        {[](Json& d) { d["missions"]["tasks"][0]["target"] = 11; },
         "\"missions.tasks\" must be a games task whose target a new player's energy reaches (10 games)"},
        {[](Json& d) { d["missions"]["boxes"][1]["star"] = 10; },
         "\"missions.boxes[1].star\" must be a whole number from 11 to 1000"},
        {[](Json& d) { d["missions"]["boxes"][0]["equipment"] = 1; },
         "\"missions.boxes[0].equipment\" must be 0 or a gun that is bought: a free gun is always held"},
        {[](Json& d) { d["missions"]["boxes"][3]["star"] = 60; },
         "\"missions.boxes\" must be boxes the stars of all tasks (50) reach"},
        {[](Json& d) { d["achievements"] = Json::array(); }, "\"achievements\" must be a list of 1 to 50 achievements"},
        {[](Json& d) { d["achievements"][1]["id"] = 1; }, "\"achievements[1].id\" must be a whole number from 2 to 2"},
        {[](Json& d) { d["achievements"][0]["count"] = "jumps"; },
         "\"achievements[0].count\" must be one of games, coins, draws, syntheses, addresses, invites"},
        {[](Json& d) { d["achievements"][0]["reward_type"] = 3; },
         "\"achievements[0].reward_type\" must be 2 (tickets), 4 (energy) or 5 (diamonds)"},
        {[](Json& d) { d["achievements"][5]["target"] = 5; },
         "\"achievements[5].target\" must be at most the wallet's networks (4): one address is saved a network"},
    };
    // A new row needs no more than a function and its message, without the "settings.json: "
    // prefix that is added below.
    for (const auto& [spoil, message] : cases) {
        // Loaded anew for each row, so that the damage done by one row does not reach the next.
        Json document = ShippedDocument();
        spoil(document);
        try {
            // Built from the document directly, so no file is written; the second argument is just
            // the name that opens the message.
            ServerSettings settings(document, "settings.json");
            // Reached only when the constructor did not throw. The failure is recorded without
            // stopping, so one run reports all the rows that were wrongly accepted.
            ADD_FAILURE() << "accepted, expected " << message;
        } catch (const ServerSettingsError& error) {
            // Compares the whole text, so the path, the index and the stated range all have to
            // match; rewording a check means changing its row too. One side is a std::string, so
            // the characters are compared and not the pointers.
            EXPECT_EQ(error.what(), "settings.json: " + message);
        }
    }
    // A file that cannot be opened is reported with the same exception type as a bad setting, so a
    // caller of Load() can handle both in one place.
    EXPECT_THROW(ServerSettings::Load("/nonexistent/settings.json"), ServerSettingsError);
}

}  // namespace
}  // namespace Torvane::DevServer
