/*
 * Checks the miner requests of HttpApi: reading the card slots, composing cards and asking for the
 * fee. Each test queues encrypted replies, awaits the operation and compares what it yields with
 * what DataManager holds. The slots are cached and announced, so their tests compare pointers to
 * tell whether the record was replaced. The compose requests are judged by their result and by the
 * parameters sent.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"
#include "tests/client/FormatErrorOf.h"

#include <gmock/gmock.h>

namespace Torvane::Data {
namespace {

using Engine::WebResponse;
using Testing::ClientTest;
using Testing::FormatErrorOf;
using Utils::UtilsPlayerPrefs;
using SlotsPointer = CachedRecord<Model::MinerSlot>::Pointer;

// A complete card, differing only in its id, so a test that needs an unreadable one leaves members
// out by hand.
ClientTest::Json Card(int id) {
    return {{"card_id", 2},
            {"durability", 40},
            {"harvest", 12},
            {"id", id},
            {"image", "https://dev.torvane.test/c.png"},
            {"level", 1},
            {"next_settle_at", 1'700'003'600},
            {"quality", 1},
            {"slot", 0}};
}

class HttpApiMinerTest : public ClientTest {
protected:
    HttpApiMinerTest() { UtilsPlayerPrefs::SetString("token", "tk-1"); }

    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(HttpApiMinerTest, TheCardSlotsKeepAnEntryPerSlotWithNothingForAnEmptyOneAndYieldTheStoredRecord) {
    std::vector<SlotsPointer> announced;
    auto subscription =
        data().OnMinerSlotChanged.Subscribe([&](const SlotsPointer& slots) { announced.push_back(slots); });
    // The null in the middle must keep its place, since a slot is known by its position: card 8
    // has to stay at index 2.
    web.Push(EncryptedReply({{"harvest", 24}, {"slots", {Card(3), nullptr, Card(8)}}}));

    auto task = HttpApi::MinerCardSlots(nullptr);
    const SlotsPointer slots = Await(task);

    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->Harvest, 24);
    ASSERT_EQ(slots->Slots.size(), 3u);
    EXPECT_EQ(slots->Slots[0]->ID, 3);
    EXPECT_FALSE(slots->Slots[1].has_value());
    EXPECT_EQ(slots->Slots[2]->ID, 8);
    // The yielded pointer, the cached one and the announced one are the same record, not equal
    // copies.
    EXPECT_EQ(data().MinerSlot.Get(), slots);
    EXPECT_EQ(announced, std::vector<SlotsPointer>{slots});
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/miner/card_slots"));
}

TEST_F(HttpApiMinerTest, CardSlotsWithoutASlotListAreStoredAndAnnouncedEmptyAndAFailureLeavesThemAlone) {
    int announced = 0;
    auto subscription = data().OnMinerSlotChanged.Subscribe([&](const SlotsPointer&) { ++announced; });
    // A "slots" that is absent, null or not an array is read as no slots. This is still a new
    // record, so each of the three replies is stored and announced.
    const std::vector<std::pair<const char*, Json>> replies = {
        {"absent", {{"harvest", 0}}},
        {"null", {{"harvest", 0}, {"slots", nullptr}}},
        {"an object", {{"harvest", 0}, {"slots", Card(3)}}},
    };
    for (const auto& [name, reply] : replies) {
        web.Push(EncryptedReply(reply));
        auto task = HttpApi::MinerCardSlots(nullptr);
        const SlotsPointer slots = Await(task);
        ASSERT_NE(slots, nullptr) << name;
        EXPECT_TRUE(slots->Slots.empty()) << name;
        EXPECT_EQ(data().MinerSlot.Get(), slots) << name;
    }
    EXPECT_EQ(announced, 3);
    // The record from the last of the three replies, against which the two failures below are
    // measured.
    const SlotsPointer kept = data().MinerSlot.Get();

    web.Push(EncryptedReply(Json::object(), 3, "miner closed"));
    auto refused = HttpApi::MinerCardSlots(nullptr);
    // A refusal yields null without throwing, while the unreadable reply below ends its task with
    // an error.
    EXPECT_EQ(Await(refused), nullptr);

    // The null at index 0 is a valid empty slot, so the error names index 1, whose card has an id
    // but no "card_id".
    web.Push(EncryptedReply({{"harvest", 12}, {"slots", {nullptr, {{"id", 4}}}}}));
    auto unreadable = HttpApi::MinerCardSlots(nullptr);
    loop().RunUntil([&] { return unreadable.IsDone(); }, 60);
    EXPECT_EQ(FormatErrorOf(unreadable), "member \"data.slots[1].card_id\" is missing; expected a 32-bit integer");

    // A pointer comparison, which would notice even a replacement by an equal record.
    EXPECT_EQ(data().MinerSlot.Get(), kept);
    EXPECT_EQ(announced, 3);
}

TEST_F(HttpApiMinerTest, AComposeSendsTheCardsInOrderAndYieldsTheNewCardOnlyWhenTheReplyHoldsOne) {
    struct Case {
        const char* name;
        WebResponse response;
        std::optional<std::int32_t> newCard;
    };
    // The refused reply also carries card 21, yet nothing is yielded: the error decides before the
    // data is looked at.
    const std::vector<Case> cases = {
        {"a card", EncryptedReply({{"new_card", Card(21)}}), 21},
        {"null", EncryptedReply({{"new_card", nullptr}}), std::nullopt},
        {"absent", EncryptedReply(Json::object()), std::nullopt},
        {"refused", EncryptedReply({{"new_card", Card(21)}}, 8, "not enough tickets"), std::nullopt},
    };
    for (const auto& [name, response, newCard] : cases) {
        web.Push(response);
        auto task = HttpApi::MinerCardCompose({5, 9, 12}, nullptr);
        const auto card = Await(task);
        // Turns the card into an optional id, so that "no card" and "card 21" can be compared in
        // one check.
        EXPECT_EQ(card ? std::optional(card->ID) : std::nullopt, newCard) << name;
    }
    // Every case sends the same three cards, so the first request is enough to check the path and
    // the order.
    const auto& request = web.Requests().at(0);
    EXPECT_THAT(request.url, ::testing::EndsWith("/api/v1/miner/compose"));
    EXPECT_EQ(PlainParameters(request)["card_ids"], Json::parse("[5, 9, 12]"));
}

TEST_F(HttpApiMinerTest, TheComposeFeeIsZeroWhenTheReplyHasNone) {
    // A fee of 0 covers two cases: an accepted reply without the member, and a refused one, even
    // though that one names 300.
    const std::vector<std::pair<WebResponse, std::int32_t>> cases = {
        {EncryptedReply({{"ticket_fee", 300}}), 300},
        {EncryptedReply({{"quality", 1}}), 0},
        {EncryptedReply({{"ticket_fee", 300}}, 5, "unknown level"), 0},
    };
    for (const auto& [response, fee] : cases) {
        web.Push(response);
        // Quality and level have different values, so a swap of the two arguments would show in
        // the parameters below.
        auto task = HttpApi::MinerCardComposeInfo(1, 2, nullptr);
        EXPECT_EQ(Await(task), fee);
    }
    const Json sent = PlainParameters(web.Requests().at(0));
    EXPECT_EQ(sent["quality"], 1);
    EXPECT_EQ(sent["level"], 2);
    EXPECT_EQ(sent.begin().key(), "quality");
}

}  // namespace
}  // namespace Torvane::Data
