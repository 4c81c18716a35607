/*
 * Tests the miner endpoints: drawing cards for tickets, mounting them in slots, collecting hourly
 * income, repairing, composing and ranking. The helpers wrap one endpoint each for the player
 * behind `_token`, and time passes only as Advance moves the clock, so incomes and wear can be
 * stated exactly. Tests change `_settings` to make draws predictable or tickets scarce; a change
 * counts from the next Restart, which DrawOnly includes. The store outlives a restart, so cards
 * and balances carry over.
 */
#include "tests/server/BackendTest.h"
#include "tests/support/ShippedSettings.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

constexpr std::int64_t kHour = 3600;

// A player with tickets to spend on the shipped miner economy (Rough level 1: 1 diamond an hour
// for 72 hours; capacity 2400; boxes of 1, 5 and 10 cards for 100, 480 and 900 tickets).
class MinerEndpointsTest : public BackendTest {
protected:
    MinerEndpointsTest() {
        // Start tickets are given when an account is made, so the setting and the restart come
        // before GuestToken.
        _settings["economy"]["start"]["ticket"] = 100'000;
        Restart();
        _token = GuestToken();
    }

    // Only one quality has weight, so every drawn card is of it.
    void DrawOnly(int quality) {
        // Quality q sits at index q - 1: DrawOnly(2) sets the weights to 0, 1, 0.
        for (int i = 0; i < 3; ++i) {
            _settings["miner"]["qualities"][i]["draw_weight"] = i + 1 == quality ? 1 : 0;
        }
        Restart();
    }

    Reply Miner(const std::string& path, Json parameters = Json::object()) {
        return CallAs(_token, "/api/v1/miner/" + path, std::move(parameters));
    }
    // The cards of a box of `index`; the test fails on a refusal.
    Json Draw(int index) {
        const Reply reply = Miner("draw", {{"index", index}});
        EXPECT_EQ(reply.error, 0) << reply.message;
        return reply.data["cards"];
    }
    std::vector<int> DrawIds(int index) {
        std::vector<int> ids;
        for (const auto& card : Draw(index)) {
            ids.push_back(card["id"]);
        }
        return ids;
    }
    Reply Mount(int cardId, int slot) { return Miner("mount", {{"card_id", cardId}, {"slot", slot}}); }
    Json Info() { return Miner("info").data; }
    Json Slots() { return Miner("card_slots").data; }
    // Quality 0 and level 0 mean no filter, and 100 is the largest page size the endpoint takes.
    Json Cards(int quality = 0, int level = 0, int page = 1, int size = 100) {
        return Miner("cards", {{"page", page}, {"size", size}, {"quality", quality}, {"level", level}}).data["cards"];
    }
    // Looks through the first 100 cards only and gives JSON null for a card that is not there; the
    // tests that use it hold far fewer.
    Json Card(int cardId) {
        for (const auto& card : Cards()) {
            if (card["id"] == cardId) {
                return card;
            }
        }
        return nullptr;
    }
    Json Player() { return CallAs(_token, "/api/v1/game/player_info").data["asset"]; }

    std::string _token;
};

TEST_F(MinerEndpointsTest, ANewPlayerSeesEverySlotEmptyAndTheOffers) {
    EXPECT_EQ(Info(), Json({{"capacity", 2400}, {"diamonds", 60}, {"income", 0}, {"slots", 6}, {"ticket", 100'000}}));
    const Json slots = Slots();
    EXPECT_EQ(slots["harvest"], 0);
    // Slots are numbered from 1 but listed from index 0, with null for an empty one.
    EXPECT_EQ(slots["slots"], Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(
        Miner("draw_config").data["items"],
        Json::parse(R"([{"card_count": 1, "index": 1, "ticket": 100}, {"card_count": 5, "index": 2, "ticket": 480},
                              {"card_count": 10, "index": 3, "ticket": 900}])"));
    EXPECT_EQ(Cards(), Json::array());
    // The rank counts diamonds brought in by mines, so a new player does not appear.
    EXPECT_EQ(Miner("rank", {{"page", 1}, {"size", 20}}).data["rank"], Json::array());
}

TEST_F(MinerEndpointsTest, ADrawTakesTheTicketsAndMakesTheCards) {
    const Json cards = Draw(3);

    ASSERT_EQ(cards.size(), 10u);
    for (const auto& card : cards) {
        const int quality = card["quality"];
        EXPECT_GE(quality, 1);
        EXPECT_LE(quality, 3);
        EXPECT_EQ(card["level"], 1);
        EXPECT_EQ(card["slot"], 0);
        EXPECT_EQ(card["next_settle_at"], 0);
        // Five levels to a quality: the first levels of qualities 1, 2 and 3 have the kinds 1, 6
        // and 11.
        EXPECT_EQ(card["card_id"], (quality - 1) * 5 + 1);
        EXPECT_TRUE(card["image"].get<std::string>().starts_with(std::string(kOrigin) + "/static/card-picture-"))
            << card["image"];
    }
    EXPECT_EQ(Info()["ticket"], 100'000 - 900);
    EXPECT_EQ(Cards().size(), 10u);
}

TEST_F(MinerEndpointsTest, SeededDrawsFollowTheWeightsAndTheOperatingSystemsDrawsDiffer) {
    DrawOnly(3);
    for (const auto& card : Draw(3)) {
        EXPECT_EQ(card["quality"], 3);
        EXPECT_EQ(card["harvest"], 45);
        EXPECT_EQ(card["durability"], 312);
    }
    // Shipped weights 80:17:3, from the cryptographic generator: 400 cards are mostly Rough.
    _settings = Testing::ShippedDocument();
    // Loading the shipped document undid DrawOnly's weights and the fixture's tickets alike; 40
    // boxes cost 36,000, so the tickets are raised again.
    _settings["economy"]["start"]["ticket"] = 100'000;
    // Without a seed the draws come from the system's generator and differ from run to run.
    _drawSeed.reset();
    Restart();
    _token = GuestToken("other-device");
    int rough = 0;
    for (int box = 0; box < 40; ++box) {
        for (const auto& card : Draw(3)) {
            rough += card["quality"] == 1 ? 1 : 0;
        }
    }
    // 320 of 400 are expected at 80 percent, with a standard deviation of 8. The bounds lie 60 to
    // either side, more than seven deviations, so chance practically cannot fail the test.
    EXPECT_GT(rough, 260);
    EXPECT_LT(rough, 380);
}

TEST_F(MinerEndpointsTest, AMountedCardEarnsItsHarvestEachWholeHourUntilItIsWornOut) {
    DrawOnly(1);
    const int card = DrawIds(1)[0];
    ASSERT_EQ(Mount(card, 2).error, 0);
    const std::int64_t mountedAt = Now();

    Json slots = Slots();
    EXPECT_EQ(slots["harvest"], 1);
    EXPECT_EQ(slots["slots"][0], nullptr);
    EXPECT_EQ(slots["slots"][1]["id"], card);
    EXPECT_EQ(slots["slots"][1]["slot"], 2);
    // The hours run from the moment of mounting, not from the full hours of the clock.
    EXPECT_EQ(slots["slots"][1]["next_settle_at"], mountedAt + kHour);

    // One second short of the hour nothing is earned; the next Advance completes it.
    Advance(kHour - 1);
    EXPECT_EQ(Info()["income"], 0);
    Advance(1);
    EXPECT_EQ(Info()["income"], 1);
    Advance(10 * kHour + 1800);
    // 11 and a half hours have passed since mounting, and only the 11 whole ones count. The next
    // settlement is therefore due at the twelfth.
    EXPECT_EQ(Info()["income"], 11);
    EXPECT_EQ(Card(card)["durability"], 72 - 11);
    EXPECT_EQ(Card(card)["next_settle_at"], mountedAt + 12 * kHour);

    // Worn out after 72 hours: it earns nothing more and has no next settlement.
    Advance(365 * 24 * kHour);
    // The login has expired after a year, so the same device logs in again and reaches the same
    // player.
    _token = GuestToken();
    // One diamond for each of the 72 hours the card lasts, whatever the length of the year.
    EXPECT_EQ(Info()["income"], 72);
    slots = Slots();
    // The worn-out card stays in its slot but adds nothing to the hourly harvest.
    EXPECT_EQ(slots["harvest"], 0);
    EXPECT_EQ(slots["slots"][1]["durability"], 0);
    EXPECT_EQ(slots["slots"][1]["next_settle_at"], 0);
    EXPECT_EQ(Mount(card, 3).message, "This card is worn out, repair it first");

    Restart();
    EXPECT_EQ(Info()["income"], 72) << "a restart on the same store changes nothing";
}

TEST_F(MinerEndpointsTest, ReceivingMovesTheWaitingIncomeAndTheCountGoesOnFromTheLastWholeHour) {
    DrawOnly(2);  // Rare level 1: 12 an hour for 192 hours
    const std::vector<int> cards = DrawIds(2);
    const std::int64_t mountedAt = Now();
    for (int slot = 1; slot <= 5; ++slot) {
        // Box 2 holds five cards, which fill slots 1 to 5 and together earn 60 an hour.
        ASSERT_EQ(Mount(cards[slot - 1], slot).error, 0);
    }
    // No whole hour has passed, and an empty receipt is refused rather than answered with 0.
    EXPECT_EQ(Miner("receive").message, "There is no income to receive yet");

    Advance(3 * kHour + 2000);
    const Reply received = Miner("receive");
    ASSERT_EQ(received.error, 0) << received.message;
    // Three whole hours of 60 make 180, on top of the 60 diamonds a player starts with.
    EXPECT_EQ(received.data, Json({{"income", 5 * 12 * 3}, {"diamonds", 60 + 180}}));
    EXPECT_EQ(Info()["income"], 0);
    EXPECT_EQ(Player()["diamonds"], 240);
    // Receiving does not restart the hour: the next settlement stays on the grid laid by the
    // mounting.
    EXPECT_EQ(Slots()["slots"][0]["next_settle_at"], mountedAt + 4 * kHour);
    // The remaining 1600 seconds complete the fourth hour, whose first 2000 passed before the
    // receipt.
    Advance(kHour - 2000);
    EXPECT_EQ(Info()["income"], 60) << "the part of the hour before the receipt counts";

    // Capacity 2400 fills after 40 hours of 60; the hours after it are lost but still wear the cards.
    Advance(100 * kHour);
    EXPECT_EQ(Info()["income"], 2400);
    // The 4 hours up to here and the 100 since all count as wear, although income stopped at the
    // capacity.
    EXPECT_EQ(Card(cards[0])["durability"], 192 - 104);
    ASSERT_EQ(Miner("receive").error, 0);
    EXPECT_EQ(Player()["diamonds"], 240 + 2400);
    EXPECT_EQ(Info()["income"], 0);
}

TEST_F(MinerEndpointsTest, MountingMovesCardsBetweenSlotsAndGivesAnOccupiedSlotsCardBack) {
    DrawOnly(1);
    const std::vector<int> cards = DrawIds(2);
    ASSERT_EQ(Mount(cards[0], 1).error, 0);
    Advance(2 * kHour);
    // The card sits in slot 1 already; mounting it elsewhere empties that slot instead of being
    // refused.
    ASSERT_EQ(Mount(cards[0], 4).error, 0) << "moves";
    EXPECT_EQ(Slots()["slots"][0], nullptr);
    EXPECT_EQ(Slots()["slots"][3]["id"], cards[0]);
    ASSERT_EQ(Mount(cards[1], 4).error, 0) << "takes the slot";
    EXPECT_EQ(Card(cards[0])["slot"], 0);
    EXPECT_EQ(Card(cards[0])["next_settle_at"], 0);
    // Two of its 72 hours are used up, and taking the card out does not restore them.
    EXPECT_EQ(Card(cards[0])["durability"], 70);
    EXPECT_EQ(Slots()["slots"][3]["id"], cards[1]);
    // The mount settles what the slots earned so far, so the 2 diamonds survive both changes.
    EXPECT_EQ(Info()["income"], 2) << "the hours worked before the changes stay";
}

TEST_F(MinerEndpointsTest, ARepairCostsMoreForMoreWearAndBetterCards) {
    DrawOnly(1);
    const int card = DrawIds(1)[0];
    // The refusal comes before any wear; a repair that costs nothing is no repair.
    EXPECT_EQ(Miner("repair", {{"card_id", card}}).message, "This card is at full durability");
    ASSERT_EQ(Mount(card, 1).error, 0);
    Advance(10 * kHour);

    Reply info = Miner("repair_info", {{"card_id", card}});
    ASSERT_EQ(info.error, 0) << info.message;
    EXPECT_EQ(info.data["card"]["durability"], 62);
    EXPECT_EQ(info.data["max_durability"], 72);
    // Ten points of wear at 1 ticket a point for a Rough card of level 1.
    EXPECT_EQ(info.data["ticket_cost"], 10 * 1);
    Advance(62 * kHour);
    // 10 and 62 hours make the full 72, so the quote has reached its highest for this card.
    EXPECT_EQ(Miner("repair_info", {{"card_id", card}}).data["ticket_cost"], 72);

    // Worn out: repaired, it starts counting afresh from the repair.
    Advance(1800);
    const std::int64_t tickets = Info()["ticket"];
    const Reply repaired = Miner("repair", {{"card_id", card}});
    ASSERT_EQ(repaired.error, 0) << repaired.message;
    EXPECT_EQ(repaired.data["card"]["durability"], 72);
    // Half an hour has passed since the card wore out. The next hour counts from the repair, so
    // that idle time is neither paid nor worn.
    EXPECT_EQ(repaired.data["card"]["next_settle_at"], Now() + kHour);
    EXPECT_EQ(Info()["ticket"], tickets - 72);
    // The repair leaves the waiting income alone.
    EXPECT_EQ(Info()["income"], 72);

    // DrawOnly restarts the backend on the same store, so the Rough card stays in slot 1 and the
    // Epic one goes to slot 2.
    DrawOnly(3);
    const int epic = DrawIds(1)[0];
    ASSERT_EQ(Mount(epic, 2).error, 0);
    Advance(10 * kHour);
    EXPECT_EQ(Miner("repair_info", {{"card_id", epic}}).data["ticket_cost"], 10 * 6) << "Epic level 1: 6 a point";
}

TEST_F(MinerEndpointsTest, SixCardsOfOneKindMakeOneOfTheNextKindForTheFee) {
    DrawOnly(1);
    std::vector<int> cards = DrawIds(3);
    EXPECT_EQ(Miner("compose_info", {{"quality", 1}, {"level", 1}}).data, Json({{"ticket_fee", 60}}));
    // One of them mounted: its two hours go to the waiting income first.
    ASSERT_EQ(Mount(cards[2], 1).error, 0);
    // The 5 seconds beyond the second hour earn nothing, so the mounted card brings exactly 2
    // diamonds.
    Advance(2 * kHour + 5);
    const std::int64_t tickets = Info()["ticket"];

    // The first six of ten cards, the mounted one among them: being in a slot does not keep a card
    // from being composed.
    const Reply composed =
        Miner("compose", {{"card_ids", Json::array({cards[0], cards[1], cards[2], cards[3], cards[4], cards[5]})}});
    ASSERT_EQ(composed.error, 0) << composed.message;
    const Json& made = composed.data["new_card"];
    EXPECT_EQ(made["quality"], 1);
    EXPECT_EQ(made["level"], 2);
    EXPECT_EQ(made["harvest"], 2);
    EXPECT_EQ(made["durability"], 96);
    EXPECT_EQ(made["slot"], 0);
    EXPECT_EQ(Info()["ticket"], tickets - 60);
    EXPECT_EQ(Info()["income"], 2);
    // The mounted card was consumed, so its slot is empty; the new card is not put in its place.
    EXPECT_EQ(Slots()["slots"][0], nullptr);
    // Ten drawn, six consumed, one made.
    EXPECT_EQ(Cards().size(), 10u - 6 + 1);
    EXPECT_EQ(Cards(1, 2).size(), 1u);

    EXPECT_EQ(Miner("compose_info", {{"quality", 3}, {"level", 5}}).message,
              "These cards are of the highest kind and cannot be combined");
}

TEST_F(MinerEndpointsTest, TheHighestLevelOfAQualityMakesTheNextQualityAndTheHighestOfAllIsRefused) {
    // One level a quality, so that level is the highest of each; no demo cards of other levels.
    _settings["accounts"]["identity_accounts"] = Json::array();
    // By reference, so the settings themselves change: each quality keeps only its first level.
    for (auto& quality : _settings["miner"]["qualities"]) {
        quality["levels"] = Json::array({quality["levels"][0]});
    }
    // Quality 3 at this level is now the highest kind of all, which makes nothing further and so
    // has no fee.
    _settings["miner"]["qualities"][2]["levels"][0].erase("compose_fee");
    // The restart inside DrawOnly is what brings the level changes above into force.
    DrawOnly(1);
    std::vector<int> rough = DrawIds(3);
    // A box of 3 gives ten cards, and a composition takes exactly six.
    rough.resize(6);
    const Json rare = Miner("compose", {{"card_ids", rough}}).data["new_card"];
    // With no second level to rise to, six cards of quality 1 make one of quality 2, back at level
    // 1.
    EXPECT_EQ(rare["quality"], 2);
    EXPECT_EQ(rare["level"], 1);

    DrawOnly(3);
    std::vector<int> epic = DrawIds(3);
    epic.resize(6);
    EXPECT_EQ(Miner("compose", {{"card_ids", epic}}).message,
              "These cards are of the highest kind and cannot be combined");
    // The refusal consumed none of the ten.
    EXPECT_EQ(Cards(3).size(), 10u);
}

TEST_F(MinerEndpointsTest, ACompositionThatCannotBePaidOrMixesKindsConsumesNothing) {
    // Pays for a box of ten and a box of one, and leaves 59, one ticket short of the fee.
    _settings["economy"]["start"]["ticket"] = 900 + 100 + 59;
    DrawOnly(1);
    // A new account made after the restart in DrawOnly, since the fixture's player already has the
    // old amount.
    _token = GuestToken("poor-device");
    std::vector<int> cards = DrawIds(3);
    DrawOnly(2);
    const int rare = DrawIds(1)[0];
    std::vector<int> mixed(cards.begin(), cards.begin() + 5);
    // Five Rough cards and one Rare: the number is right, so only the mixture can be refused.
    mixed.push_back(rare);
    EXPECT_EQ(Miner("compose", {{"card_ids", mixed}}).message, "Six cards of one quality and level are needed");

    cards.resize(6);
    EXPECT_EQ(Miner("compose", {{"card_ids", cards}}).message, "Tickets are not enough") << "59 for a fee of 60";
    // The ten Rough cards and the Rare one are all still there after both refusals.
    EXPECT_EQ(Cards().size(), 11u);
    EXPECT_EQ(Info()["ticket"], 59);
    EXPECT_EQ(Miner("draw", {{"index", 1}}).message, "Tickets are not enough");
    EXPECT_EQ(Cards().size(), 11u) << "a refused draw makes nothing";
}

TEST_F(MinerEndpointsTest, RefusesMalformedInputsAndOtherPlayersCardsWithTheirCodes) {
    const int card = DrawIds(1)[0];
    const std::string other = GuestToken("other-device");
    const Json page = {{"page", 1}, {"size", 20}, {"quality", 0}, {"level", 0}};
    // Copies a valid request and spoils one member; null stands for leaving the member out.
    const auto with = [](Json parameters, const std::string& name, const Json& value) {
        if (value.is_null()) {
            parameters.erase(name);
        } else {
            parameters[name] = value;
        }
        return parameters;
    };
    // 1003 marks input that is malformed or out of range, 1007 a well-formed number that names
    // nothing. Box 0 is thus 1003 and box 4 is 1007. The composition cases use made-up ids, which
    // is enough because their shape is refused first.
    const std::tuple<std::string, std::string, Json, int> cases[] = {
        {"page 0", "cards", with(page, "page", 0), 1003},
        {"size 0", "cards", with(page, "size", 0), 1003},
        {"size 101", "cards", with(page, "size", 101), 1003},
        {"quality 4", "cards", with(page, "quality", 4), 1003},
        {"level 6", "cards", with(page, "level", 6), 1003},
        {"level missing", "cards", with(page, "level", nullptr), 1003},
        {"page as text", "cards", with(page, "page", "1"), 1003},
        {"rank size 0", "rank", {{"page", 1}, {"size", 0}}, 1003},
        {"slot 0", "mount", {{"card_id", card}, {"slot", 0}}, 1003},
        {"slot 7", "mount", {{"card_id", card}, {"slot", 7}}, 1003},
        {"card id as a float", "mount", {{"card_id", 1.5}, {"slot", 1}}, 1003},
        {"unknown card", "mount", {{"card_id", 999}, {"slot", 1}}, 1007},
        {"unknown box", "draw", {{"index", 4}}, 1007},
        {"box 0", "draw", {{"index", 0}}, 1003},
        {"unknown repair", "repair_info", {{"card_id", 999}}, 1007},
        {"compose quality 0", "compose_info", {{"quality", 0}, {"level", 1}}, 1003},
        {"five cards", "compose", {{"card_ids", Json::array({1, 2, 3, 4, 5})}}, 1003},
        {"a card twice", "compose", {{"card_ids", Json::array({1, 2, 3, 4, 5, 5})}}, 1003},
        {"ids not an array", "compose", {{"card_ids", 1}}, 1003},
        {"an id as text", "compose", {{"card_ids", Json::array({1, 2, 3, 4, 5, "6"})}}, 1003},
    };
    for (const auto& [what, path, parameters, code] : cases) {
        const Reply reply = Miner(path, parameters);
        EXPECT_EQ(reply.error, code) << what << ": " << reply.message;
        EXPECT_FALSE(reply.message.empty()) << what;
    }
    // Another player's card is no card of theirs, whatever the endpoint.
    for (const std::string path : {"mount", "repair_info", "repair"}) {
        const Reply reply = CallAs(other, "/api/v1/miner/" + path, {{"card_id", card}, {"slot", 1}});
        EXPECT_EQ(reply.error, 1007) << path;
        // The answer is the same as for a card that does not exist, so it does not tell that
        // another player owns it.
        EXPECT_EQ(reply.message, "There is no such card");
    }
    EXPECT_EQ(Card(card)["slot"], 0) << "nothing was written";
    // Only the one box was paid for; no refused call took tickets.
    EXPECT_EQ(Info()["ticket"], 100'000 - 100);
}

TEST_F(MinerEndpointsTest, TheCollectionPagesBestFirstWithFilters) {
    // Weights of 3:1:1 give a mixture of qualities in which the best-first order and the filters
    // have something to sort.
    _settings["miner"]["qualities"][0]["draw_weight"] = 3;
    _settings["miner"]["qualities"][1]["draw_weight"] = 1;
    _settings["miner"]["qualities"][2]["draw_weight"] = 1;
    Restart();
    for (int box = 0; box < 3; ++box) {
        Draw(3);
    }
    const Json all = Cards();
    ASSERT_EQ(all.size(), 30u);
    // Higher quality first, and the lower id first within a quality. Levels need no comparison
    // because drawn cards are all of level 1.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const Json& a, const Json& b) {
        return a["quality"] > b["quality"] || (a["quality"] == b["quality"] && a["id"] < b["id"]);
    }));
    Json joined = Json::array();
    // Pages of 8 split the 30 cards into 8, 8, 8 and 6. Joined, they must equal the full list, so
    // no card is skipped or repeated at a page's edge.
    for (int page = 1; page <= 4; ++page) {
        for (const auto& card : Cards(0, 0, page, 8)) {
            joined.push_back(card);
        }
    }
    EXPECT_EQ(joined, all);
    // A page past the end is empty, not an error.
    EXPECT_EQ(Cards(0, 0, 5, 8), Json::array());
    for (int quality = 1; quality <= 3; ++quality) {
        const Json some = Cards(quality, 1);
        // Since every card is of level 1, the level filter removes nothing and the counts must
        // agree.
        EXPECT_EQ(static_cast<std::size_t>(
                      std::count_if(all.begin(), all.end(), [&](const Json& c) { return c["quality"] == quality; })),
                  some.size());
    }
    EXPECT_EQ(Cards(0, 2), Json::array());
}

TEST_F(MinerEndpointsTest, TheRankOrdersPlayersByTheDiamondsTheirMinesBroughtTiesByUserId) {
    DrawOnly(1);
    // Players 1 to 4 mine 1, 3, 3 and 0 cards for two hours.
    std::vector<std::string> tokens = {_token};
    for (int i = 2; i <= 4; ++i) {
        tokens.push_back(GuestToken("device-" + std::to_string(i)));
    }
    const int mounted[] = {1, 3, 3, 0};
    for (int i = 0; i < 4; ++i) {
        // Box 2 gives five cards, enough for the three slots used at most.
        const Reply box = CallAs(tokens[i], "/api/v1/miner/draw", {{"index", 2}});
        for (int slot = 1; slot <= mounted[i]; ++slot) {
            CallAs(tokens[i], "/api/v1/miner/mount", {{"card_id", box.data["cards"][slot - 1]["id"]}, {"slot", slot}});
        }
    }
    Advance(2 * kHour);
    for (const auto& token : tokens) {
        // The rank counts received income, so each player collects first. The results are not
        // checked because the fourth player, who mounted nothing, has nothing to receive.
        CallAs(token, "/api/v1/miner/receive");
    }
    const Json rank = Miner("rank", {{"page", 1}, {"size", 20}}).data["rank"];
    ASSERT_EQ(rank.size(), 3u) << "a player whose mine brought nothing is not ranked";
    // Three cards at 1 diamond an hour for two hours.
    EXPECT_EQ(rank[0]["diamonds"], 6);
    EXPECT_EQ(rank[0]["rank"], 1);
    EXPECT_EQ(rank[0]["user"]["id"], UserIdOf(tokens[1]));
    EXPECT_EQ(rank[0]["user"]["nickname"], "Guest " + std::to_string(UserIdOf(tokens[1])));
    EXPECT_TRUE(rank[0]["user"]["avatar"].get<std::string>().starts_with(kOrigin));
    // Players 2 and 3 tie at 6 diamonds, and the lower user id comes first.
    EXPECT_EQ(rank[1]["user"]["id"], UserIdOf(tokens[2]));
    EXPECT_EQ(rank[2]["diamonds"], 2);
    const Json second = Miner("rank", {{"page", 2}, {"size", 2}}).data["rank"];
    ASSERT_EQ(second.size(), 1u);
    // The second page of two starts at place 3, and the rank goes on counting across pages.
    EXPECT_EQ(second[0]["rank"], 3);
    EXPECT_EQ(second[0]["user"]["id"], UserIdOf(_token));
}

TEST_F(MinerEndpointsTest, OfTwoCompositionsOverOneCardOnlyTheFirstConsumesIt) {
    DrawOnly(1);
    const std::vector<int> cards = DrawIds(3);
    const Json first(std::vector<int>(cards.begin(), cards.begin() + 6));
    // Cards 0 to 5 and 4 to 9 of the box overlap in two cards, which the first composition
    // consumes.
    const Json second(std::vector<int>(cards.begin() + 4, cards.begin() + 10));

    EXPECT_EQ(Miner("compose", {{"card_ids", first}}).error, 0);
    const Reply late = Miner("compose", {{"card_ids", second}});
    EXPECT_EQ(late.error, 1007);
    EXPECT_EQ(late.message, "There is no such card");
    // Ten less six and one made: the late call consumed none, not even its four cards that still
    // exist.
    EXPECT_EQ(Cards().size(), 5u);
}

TEST_F(MinerEndpointsTest, ACardsIdIsNeverGivenAgainSoAConsumedCardsIdFindsNoCard) {
    DrawOnly(1);
    const std::vector<int> consumed = DrawIds(3);
    // Taking the newest matters: a store that numbers from the highest id still present would give
    // these ids out again.
    const Json six(std::vector<int>(consumed.begin() + 4, consumed.end()));  // the newest six

    const int made = Miner("compose", {{"card_ids", six}}).data["new_card"]["id"];
    const int drawn = DrawIds(1)[0];

    // The new card's id lies above the last consumed one, and the next draw's above that, so
    // neither reuses a freed number.
    EXPECT_GT(made, consumed.back());
    EXPECT_GT(drawn, made);
    for (const int id : six) {
        EXPECT_EQ(Mount(id, 1).error, 1007) << "card " << id << " was consumed";
    }
}

}  // namespace
}  // namespace Torvane::DevServer
