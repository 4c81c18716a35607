/*
 * Plays the card mine through HttpApi: tickets earned in games buy cards, mounted cards earn
 * diamonds and wear down by the hour, and tickets also pay for repairs and compositions. Miner()
 * and Collection() ask the server anew on each call, so a check after a step sees what that step
 * left there. The first test is one long story whose ticket and diamond sums build on the steps
 * before, so a step added or moved changes the numbers after it. The other two cover refusals,
 * which must leave cards and tickets as they were, and requests that overlap.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/MinerCardQuality.h"
#include "tests/server/DevServerClientTest.h"

#include <algorithm>
#include <functional>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Model::MinerCard;

constexpr double kHour = 3600;

// A guest runs a mine through the client's own operations against the dev server, whose clock
// the test moves; the capacity is small enough to fill within a day.
class MinerSessionTest : public DevServerClientTest {
protected:
    MinerSessionTest() : DevServerClientTest([](Json& settings) { settings["miner"]["capacity"] = 50; }) {
        Expect(HttpApi::GuestLogin(nullptr));
    }

    // The request comes first because the value is read from DataManager, not from the reply. The
    // result is a copy, so a test can hold one and compare it with a later one.
    Model::MinerData Miner() {
        Expect(HttpApi::MinerInfo(nullptr));
        return *DataManager::Instance().Miner.Get();
    }
    // A quality or level of 0 leaves that filter off. A refused request gives an empty list as
    // well. 100 is the largest page the server takes: the refusal test has 101 turned down.
    std::vector<MinerCard> Collection(std::int32_t quality = 0, std::int32_t level = 0) {
        return Run(HttpApi::MinerCardList(1, 100, quality, level, nullptr)).value_or(std::vector<MinerCard>{});
    }
    // Two boxes of ten; the Rough cards among them, which the shipped weights make most.
    std::vector<std::int32_t> DrawRoughCards() {
        // The caller must already hold 1800 tickets, as each of the two boxes costs 900.
        std::vector<std::int32_t> rough;
        for (int box = 0; box < 2; ++box) {
            const auto drawn = Run(HttpApi::MinerCardDraw(3, nullptr));
            for (const MinerCard& card : drawn.value()) {
                if (card.Quality == static_cast<std::int32_t>(Model::MinerCardQuality::Rough)) {
                    rough.push_back(card.ID);
                }
            }
        }
        // The racing test uses rough[0] to rough[6], so seven cards are the least it can work
        // with.
        EXPECT_GE(rough.size(), 7u);
        return rough;
    }
};

TEST_F(MinerSessionTest, APlayerDrawsMinesReceivesRepairsAndComposesAndTheBooksBalance) {
    PlayGame(2500);
    PlayGame(2500);
    EXPECT_EQ(Miner().Ticket, 5000) << "the miner's tickets are the coins games pay";

    const auto offers = Run(HttpApi::MinerDrawItems(nullptr));
    ASSERT_TRUE(offers.has_value());
    ASSERT_EQ(offers->size(), 3u);
    EXPECT_EQ(offers->at(2).Index, 3);
    EXPECT_EQ(offers->at(2).CardCount, 10);
    EXPECT_EQ(offers->at(2).Ticket, 900);
    const std::vector<std::int32_t> rough = DrawRoughCards();
    EXPECT_EQ(Miner().Ticket, 5000 - 2 * 900);
    ASSERT_EQ(Collection().size(), 20u);

    // Slots count from 1 and the vector from 0, so rough[0] goes into slot 1, which comes back as
    // Slots[0].
    for (std::int32_t slot = 1; slot <= 3; ++slot) {
        Expect(HttpApi::MinerCardMount(rough[slot - 1], slot, nullptr));
    }
    auto slots = Run(HttpApi::MinerCardSlots(nullptr));
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(DataManager::Instance().MinerSlot.Get(), slots);
    ASSERT_EQ(slots->Slots.size(), 6u) << "every slot, the empty ones as null entries";
    EXPECT_EQ(slots->Slots[0]->ID, rough[0]);
    EXPECT_EQ(slots->Slots[2]->Slot, 3);
    EXPECT_FALSE(slots->Slots[3].has_value());
    // The sum over the mounted cards: three Rough cards of level 1 at one diamond an hour each.
    EXPECT_EQ(slots->Harvest, 3);
    EXPECT_EQ(slots->Slots[0]->NextSettleAt, ServerUnixSeconds() + 3600);
    EXPECT_TRUE(slots->Slots[0]->Image.value_or("").starts_with(server.Origin() + "/static/card-picture-"));

    // Only whole hours pay: two and a half hours at 3 an hour give 6, not 7. The odd half hour is
    // there to show that.
    AgeServer(2 * kHour + 1800);
    EXPECT_EQ(Miner().Income, 6);
    Expect(HttpApi::MinerReceiveIncome(nullptr));
    // 60 is the guest's balance before any mining.
    EXPECT_EQ(Assets().Diamonds, 60 + 6);
    // 30 more whole hours earn 90, capped at 50.
    AgeServer(30 * kHour);
    EXPECT_EQ(Miner().Income, 50);
    Expect(HttpApi::MinerReceiveIncome(nullptr));
    EXPECT_EQ(Assets().Diamonds, 60 + 6 + 50);

    // Repair a worn card: 32 hours worn, a ticket a point for Rough level 1.
    const auto repair = Run(HttpApi::MinerCardRepairInfo(rough[0], nullptr));
    ASSERT_TRUE(repair.has_value());
    // Wear goes on while the income stands at its cap: the 2 hours and the 30 hours both count,
    // though the latter paid only 50 of 90.
    EXPECT_EQ(repair->Card.Durability, 72 - 32);
    EXPECT_EQ(repair->MaxDurability, 72);
    EXPECT_EQ(repair->TicketCost, 32);
    Expect(HttpApi::MinerCardRepair(rough[0], nullptr));
    EXPECT_EQ(Miner().Ticket, 5000 - 1800 - 32);
    // A card worn out: no next settlement, and its repair costs the whole durability.
    AgeServer(50 * kHour);
    slots = Run(HttpApi::MinerCardSlots(nullptr));
    // This card was not repaired, so it had 40 points left and 50 hours use them up. The repaired
    // one started again from 72 and still has some.
    EXPECT_EQ(slots->Slots[1]->Durability, 0);
    EXPECT_EQ(slots->Slots[1]->NextSettleAt, 0);
    EXPECT_EQ(Run(HttpApi::MinerCardRepairInfo(rough[1], nullptr))->TicketCost, 72);
    Expect(HttpApi::MinerCardRepair(rough[1], nullptr));

    // Six cards, three of them mounted: the hours they mined stay in the waiting income.
    EXPECT_EQ(Run(HttpApi::MinerCardComposeInfo(1, 1, nullptr)), 60);
    // Taken before the composition uses up the mounted cards. The 50 hours would have earned 50 +
    // 40 + 40 = 130 from the three cards, so the capacity of 50 applies again.
    const std::int32_t waiting = Miner().Income;
    const auto made =
        Run(HttpApi::MinerCardCompose(std::vector<std::int32_t>(rough.begin(), rough.begin() + 6), nullptr));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->Quality, 1);
    EXPECT_EQ(made->Level, 2);
    EXPECT_EQ(made->Harvest, 2);
    // Slot 0 means not mounted: the new card does not take over a slot from the cards it was made
    // of.
    EXPECT_EQ(made->Slot, 0);
    const Model::MinerData after = Miner();
    EXPECT_EQ(after.Income, waiting);
    // Two boxes, the two repairs at 32 and 72, and the composition's 60 leave 3036.
    EXPECT_EQ(after.Ticket, 5000 - 1800 - 32 - 72 - 60);
    EXPECT_EQ(Run(HttpApi::MinerCardSlots(nullptr))->Harvest, 0) << "their slots emptied";

    // Pages of the collection, with filters.
    ASSERT_EQ(Collection().size(), 15u);
    // With 15 cards in pages of five, page 3 is the last full one; a page past the end is an empty
    // list, not a refusal.
    EXPECT_EQ(Run(HttpApi::MinerCardList(3, 5, 0, 0, nullptr))->size(), 5u);
    EXPECT_EQ(Run(HttpApi::MinerCardList(4, 5, 0, 0, nullptr))->size(), 0u);
    const auto composed = Collection(1, 2);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].ID, made->ID);
    const std::vector<MinerCard> all = Collection();
    // Comparing with > asks for descending quality and lets cards of equal quality stand in any
    // order.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const MinerCard& a, const MinerCard& b) {
        return a.Quality > b.Quality;
    })) << "best first";

    const auto rank = Run(HttpApi::MinerRank(1, 20, nullptr));
    ASSERT_TRUE(rank.has_value());
    ASSERT_EQ(rank->size(), 1u);
    EXPECT_EQ(rank->at(0).Rank, 1);
    // The rank counts the diamonds received from the mine, 6 + 50, without the 60 the guest
    // already had.
    EXPECT_EQ(rank->at(0).Diamonds, 56);
    EXPECT_EQ(rank->at(0).User.ID, DataManager::Instance().PlayerData.Get()->UserID);

    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(MinerSessionTest, EveryRuleRefusesWithItsCodeAndWritesNothing) {
    EXPECT_FALSE(Run(HttpApi::MinerCardDraw(1, nullptr)).has_value()) << "no tickets yet";
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_TRUE(Collection().empty());
    EXPECT_FALSE(Run(HttpApi::MinerReceiveIncome(nullptr)).has_value()) << "nothing waiting";
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);

    // One game is enough here: 2500 tickets pay for both boxes and leave 700.
    PlayGame(2500);
    const std::vector<std::int32_t> rough = DrawRoughCards();
    // The calls are wrapped in functions so that each request is made only when the loop reaches
    // it; LastErrorCode() then belongs to that request and not to a later one. Slot 7 is past the
    // six slots, and rough[0] was never mounted, so it has no wear to repair.
    const std::pair<std::function<Engine::Task<HttpApi::Reply>()>, int> refusals[] = {
        {[&] { return HttpApi::MinerCardMount(rough[0], 7, nullptr); }, kMalformed},
        {[&] { return HttpApi::MinerCardMount(999'999, 1, nullptr); }, kNoSuchThing},
        {[&] { return HttpApi::MinerCardRepair(rough[0], nullptr); }, kRefusedByTheRules},
        {[&] { return HttpApi::MinerCardRepair(999'999, nullptr); }, kNoSuchThing},
    };
    for (const auto& [call, code] : refusals) {
        EXPECT_FALSE(Run(call()).has_value());
        EXPECT_EQ(LastErrorCode(), code);
    }
    EXPECT_FALSE(Run(HttpApi::MinerCardRepairInfo(999'999, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kNoSuchThing);
    EXPECT_FALSE(Run(HttpApi::MinerCardList(1, 101, 0, 0, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kMalformed);
    // Quality 4 is one above the highest, 3.
    EXPECT_FALSE(Run(HttpApi::MinerCardList(1, 20, 4, 0, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kMalformed);
    EXPECT_FALSE(Run(HttpApi::MinerRank(0, 20, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kMalformed);
    // This call answers with a plain number, so a refusal shows as a cost of 0 and the code alone
    // tells the reason.
    EXPECT_EQ(Run(HttpApi::MinerCardComposeInfo(0, 1, nullptr)), 0);
    EXPECT_EQ(LastErrorCode(), kMalformed);
    EXPECT_EQ(Run(HttpApi::MinerCardComposeInfo(3, 5, nullptr)), 0) << "the highest kind";
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    // A composition takes exactly six cards; five are malformed input rather than a broken rule.
    EXPECT_FALSE(Run(HttpApi::MinerCardCompose(std::vector<std::int32_t>(rough.begin(), rough.begin() + 5), nullptr))
                     .has_value());
    EXPECT_EQ(LastErrorCode(), kMalformed);

    // The refused calls above took no card and no ticket: 20 cards and 700 tickets are what the
    // two boxes left.
    EXPECT_EQ(Collection().size(), 20u);
    EXPECT_EQ(Miner().Ticket, 2500 - 1800);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(MinerSessionTest, OfRacingRequestsOnlyOneCompositionTakesASharedCardAndOneReceiveCredits) {
    PlayGame(2500);
    const std::vector<std::int32_t> rough = DrawRoughCards();
    // The two sets, rough[0] to [5] and rough[1] to [6], share five cards. Both calls are made
    // before either is awaited, and the 700 tickets left would pay for both at 60 each, so only
    // the shared cards can decide.
    auto first = HttpApi::MinerCardCompose(std::vector<std::int32_t>(rough.begin(), rough.begin() + 6), nullptr);
    auto second = HttpApi::MinerCardCompose(std::vector<std::int32_t>(rough.begin() + 1, rough.begin() + 7), nullptr);
    const bool firstMade = Await(first).has_value();
    const bool secondMade = Await(second).has_value();
    EXPECT_NE(firstMade, secondMade) << "exactly one composition succeeds";
    EXPECT_EQ(Collection().size(), 20u - 6 + 1);

    // Either composition may win, so mount the one Rough card of the seven that the winner did not
    // use: rough[6] if the first won, rough[0] if the second did.
    Expect(HttpApi::MinerCardMount(firstMade ? rough[6] : rough[0], 1, nullptr));
    AgeServer(3 * kHour);
    const std::int32_t before = Assets().Diamonds;
    std::vector<Engine::Task<HttpApi::Reply>> receives;
    for (int i = 0; i < 8; ++i) {
        receives.push_back(HttpApi::MinerReceiveIncome(nullptr));
    }
    // One receive empties the waiting income; the other seven then find nothing waiting and are
    // refused.
    int credited = 0;
    for (auto& receive : receives) {
        credited += Await(receive).has_value() ? 1 : 0;
    }
    EXPECT_EQ(credited, 1);
    // One Rough card for three hours earns 3, credited once and not eight times.
    EXPECT_EQ(Assets().Diamonds, before + 3);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::Testing
