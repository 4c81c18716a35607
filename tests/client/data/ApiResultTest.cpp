/*
 * Checks how ApiResult turns the reply to a request into a record, a list, a flag or a number, and
 * how it treats an absent reply, a missing member and a malformed one. The Answer helpers are
 * tasks that end with a given reply, while AnswerLater waits until the test completes it, so that
 * a test can act between a request and its reply. Stored results are named by a member pointer,
 * and go to the Store that the fixture has put behind Instance().
 */
#include "engine/core/Completion.h"
#include "src/data/ApiResult.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ModelErrors.h"

namespace Torvane::Data {
namespace {

using Json = ApiResult::Json;
using Testing::EngineTest;
using Testing::FormatErrorOf;

struct Item {
    // ReadInt takes digits in a text as well as a number, so "7" gives 7, while "x" throws a
    // FormatError.
    explicit Item(const Json& json) : Id(Model::ReadInt(json, "id")) {}
    std::int32_t Id;
};

// Where "stored" results go: a cache reached through Instance(), like DataManager's.
struct Store {
    static Store& Instance() { return *current; }
    static inline Store* current = nullptr;
    // If this number moves between a request and its reply, the reply is kept out of Latest.
    std::uint64_t AccountGeneration() const { return account; }
    CachedRecord<Item> Latest;
    std::uint64_t account = 0;
};

Engine::Task<ApiResult::Reply> Answer(ApiResult::Reply reply) { co_return reply; }

// A literal picks this overload. std::nullopt picks the one above, where it stands for no reply at
// all.
Engine::Task<ApiResult::Reply> Answer(const char* reply) { co_return Json::parse(reply); }

Engine::Task<ApiResult::Reply> AnswerLater(Engine::Completion<ApiResult::Reply> reply) { co_return co_await reply; }

class ApiResultTest : public EngineTest {
protected:
    ApiResultTest() { Store::current = &store; }
    // This body runs before the store member is destroyed, so the static pointer does not outlive
    // what it points to.
    ~ApiResultTest() override { Store::current = nullptr; }

    Store store;
};

TEST_F(ApiResultTest, ARecordIsBuiltFromDataAndAReplyWithoutDataFails) {
    EXPECT_EQ(ApiResult::Record<Item>(Answer(R"({"error":0,"data":{"id":"7"}})")).Result()->Id, 7);
    EXPECT_FALSE(ApiResult::Record<Item>(Answer(std::nullopt)).Result().has_value());
    // A reply that came but holds no readable record throws, unlike an absent reply. The message
    // gives the path from the root of the reply.
    EXPECT_EQ(FormatErrorOf(ApiResult::Record<Item>(Answer(R"({"error":0})"))),
              "member \"data\" is missing; expected a JSON object");
    EXPECT_EQ(FormatErrorOf(ApiResult::Record<Item>(Answer(R"({"data":{"id":"x"}})"))),
              "member \"data.id\" holds the text \"x\"; expected a 32-bit integer");
}

TEST_F(ApiResultTest, AListIsNothingWithoutItsArrayButAnEmptyArrayGivesAnEmptyList) {
    const auto list = [](const char* reply) { return ApiResult::List<Item>(Answer(reply), "items").Result(); };
    EXPECT_EQ(list(R"({"data":{"items":[{"id":1},{"id":2}]}})")->at(1).Id, 2);
    EXPECT_TRUE(list(R"({"data":{"items":[]}})")->empty());
    // Without "data", without "items", or with an "items" that is not an array, the result is
    // nothing. Only a real but empty array gives an empty list.
    EXPECT_FALSE(list(R"({"error":0})").has_value());
    EXPECT_FALSE(list(R"({"data":{}})").has_value());
    EXPECT_FALSE(list(R"({"data":{"items":{"id":1}}})").has_value());
    EXPECT_FALSE(ApiResult::List<Item>(Answer(std::nullopt), "items").Result().has_value());
    EXPECT_EQ(FormatErrorOf(ApiResult::List<Item>(Answer(R"({"data":[]})"), "items")),
              "member \"data\" holds an array; expected a JSON object");
    // One unreadable element fails the whole list. Indexes in the path count from zero, so
    // items[1] is the second element, the empty object.
    EXPECT_EQ(FormatErrorOf(ApiResult::List<Item>(Answer(R"({"data":{"items":[{"id":1},{}]}})"), "items")),
              "member \"data.items[1].id\" is missing; expected a 32-bit integer");
}

TEST_F(ApiResultTest, AStoredRecordIsCachedAndAnnouncedBeforeTheOperationCompletes) {
    Engine::Completion<ApiResult::Reply> server;
    auto task = ApiResult::Stored(AnswerLater(server), &Store::Latest);
    std::vector<std::int32_t> announced;
    // Starts as true, so that the check below also fails when the handler is never called.
    bool doneWhenAnnounced = true;
    auto subscription = store.Latest.OnChanged.Subscribe([&](const CachedRecord<Item>::Pointer& item) {
        announced.push_back(item->Id);
        doneWhenAnnounced = task.IsDone();
    });

    // The waiting task resumes inside this call: it fills the cache, the handler runs, and then
    // the task ends, all without a turn of the loop.
    server.SetResult(Json::parse(R"({"error":0,"data":{"id":3}})"));

    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result()->at("data").at("id"), 3);
    EXPECT_EQ(store.Latest.Get()->Id, 3);
    EXPECT_EQ(announced, std::vector<std::int32_t>{3});
    EXPECT_FALSE(doneWhenAnnounced);

    EXPECT_EQ(FormatErrorOf(ApiResult::Stored(Answer(R"({"data":{}})"), &Store::Latest)),
              "member \"data.id\" is missing; expected a 32-bit integer");
    // Neither an unreadable record nor an absent reply touches the cache, so it still holds 3,
    // with one announcement.
    EXPECT_FALSE(ApiResult::Stored(Answer(std::nullopt), &Store::Latest).Result().has_value());
    EXPECT_EQ(store.Latest.Get()->Id, 3);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ApiResultTest, AReplyForAnAccountForgottenMeanwhileIsYieldedButNotStored) {
    Engine::Completion<ApiResult::Reply> reply;
    Engine::Completion<ApiResult::Reply> record;
    auto stored = ApiResult::Stored(AnswerLater(reply), &Store::Latest);
    auto storedRecord = ApiResult::StoredRecord(AnswerLater(record), &Store::Latest);
    int announced = 0;
    auto subscription = store.Latest.OnChanged.Subscribe([&](const auto&) { ++announced; });

    ++store.account;  // a logout while both were on their way
    reply.SetResult(Json::parse(R"({"error":0,"data":{"id":3}})"));
    record.SetResult(Json::parse(R"({"error":0,"data":{"id":4}})"));

    // The callers still get their results, the raw reply from Stored and the built record from
    // StoredRecord. Only the cache and its event are left alone.
    EXPECT_EQ(stored.Result()->at("data").at("id"), 3);
    EXPECT_EQ(storedRecord.Result()->Id, 4);
    EXPECT_EQ(store.Latest.Get(), nullptr);
    EXPECT_EQ(announced, 0);
    // This request starts after the change, so the account is the same when its reply arrives.
    EXPECT_EQ(ApiResult::StoredRecord(Answer(R"({"data":{"id":5}})"), &Store::Latest).Result()->Id, 5);
    EXPECT_EQ(store.Latest.Get()->Id, 5) << "a request of the new account is stored";
}

TEST_F(ApiResultTest, AFlagNeedsAnErrorOfZeroAndANumberDefaultsToZero) {
    EXPECT_TRUE(ApiResult::Flag(Answer(R"({"error":0})")).Result());
    // A missing "error" is not taken as zero, so this reply gives false although it has "data".
    EXPECT_FALSE(ApiResult::Flag(Answer(R"({"data":{}})")).Result());
    EXPECT_FALSE(ApiResult::Flag(Answer(std::nullopt)).Result());

    const auto number = [](const char* reply) { return ApiResult::Number(Answer(reply), "ticket_fee").Result(); };
    EXPECT_EQ(number(R"({"data":{"ticket_fee":"12"}})"), 12);
    EXPECT_EQ(number(R"({"data":{}})"), 0);
    EXPECT_EQ(number(R"({"error":0})"), 0);
    EXPECT_EQ(ApiResult::Number(Answer(std::nullopt), "ticket_fee").Result(), 0);
    // Wrong is not the same as absent: a "data" of 5 or a "ticket_fee" of null throws, where a
    // missing one gives 0.
    EXPECT_EQ(FormatErrorOf(ApiResult::Number(Answer(R"({"data":5})"), "ticket_fee")),
              "member \"data\" holds the number 5; expected a JSON object");
    EXPECT_EQ(FormatErrorOf(ApiResult::Number(Answer(R"({"data":{"ticket_fee":null}})"), "ticket_fee")),
              "member \"data.ticket_fee\" holds null; expected a 32-bit integer");
}

}  // namespace
}  // namespace Torvane::Data
