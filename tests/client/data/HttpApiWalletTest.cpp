/*
 * Covers the wallet calls of HttpApi: reading the wallet, the withdrawal log and the deposit
 * addresses, and sending a withdrawal. Token(), Network() and Deposits() build valid reply data,
 * which the tests alter in one spot to show how that spot is converted or rejected. A test queues
 * its replies, awaits the call, then inspects the result, the wallet kept by the DataManager or
 * the parameters sent. For replies that cannot be read, the loop runs until the task is done and
 * the full error text is compared, so the wording and the member path in it are part of what is
 * fixed here.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"
#include "tests/support/ModelErrors.h"

#include <gmock/gmock.h>

namespace Torvane::Data {
namespace {

using Testing::ClientTest;
using Testing::FormatErrorOf;
using Utils::UtilsPlayerPrefs;
using WalletPointer = CachedRecord<Model::PlayerWalletInfo>::Pointer;

// Has no "networks" member, so a token built here reads with an empty network list unless a test
// adds one.
ClientTest::Json Token(const std::string& symbol) {
    return {{"symbol", symbol},           {"balance", 12.5},
            {"withdraw_limit", 10},       {"withdraw_symbol", symbol},
            {"scale", 2},                 {"network", "TRC20"},
            {"ticket_exchange_price", 1}, {"pledge_ticket_earning", 0}};
}

// The chain serves as both "chain_net" and "name"; the remaining members are the same for all
// networks.
ClientTest::Json Network(const std::string& chain) {
    return {{"symbol", "usdt"}, {"chain_net", chain}, {"sub_symbol", "USDT"},   {"name", chain},
            {"fee", 1.5},       {"recharge_limit", 5}, {"block", "tron"},       {"can_recharge", 1},
            {"can_withdraw", 0}};
}

// Takes the rate as Json and not as a number, so that a case can also send it as text. The address
// map holds one list with one address under "usdt".
ClientTest::Json Deposits(ClientTest::Json rate) {
    return {{"usdt_ticket_rate", std::move(rate)},
            {"recharge_address_map", {{"usdt", {{{"address", "T9yD"}, {"chain_net", "TRC20"}, {"name", "Tron"}}}}}}};
}

class HttpApiWalletTest : public ClientTest {
protected:
    // The token is stored up front, since a call that needs one would otherwise send nothing and
    // leave its reply in the queue.
    HttpApiWalletTest() { UtilsPlayerPrefs::SetString("token", "tk-1"); }

    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(HttpApiWalletTest, AWalletWithoutListsIsStoredEmptyAndItsTokensAreFoundByTheExactSymbol) {
    std::vector<WalletPointer> announced;
    auto subscription = data().OnWalletInfoChanged.Subscribe([&](const WalletPointer& w) { announced.push_back(w); });

    // Has no "token_list" at all. The wallet is still stored and announced, with an empty list in
    // place of an error.
    web.Push(EncryptedReply({{"withdraw_times", 1}}));
    auto bare = HttpApi::WalletInfo(nullptr);
    ASSERT_TRUE(Await(bare).has_value());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0]->TokenList.empty());

    Json usdt = Token("usdt");
    usdt["networks"] = {Network("TRC20"), Network("ERC20")};
    // "USDT" stands before "usdt" on purpose: a search that ignored case would stop at index 0,
    // and the check below expects index 1.
    web.Push(EncryptedReply({{"token_list", {Token("USDT"), usdt}}, {"withdraw_times", 0}}));
    auto full = HttpApi::WalletInfo(nullptr);
    ASSERT_TRUE(Await(full).has_value());
    const WalletPointer& wallet = data().WalletInfo.Get();
    ASSERT_EQ(announced.size(), 2u);
    // Pointer equality: subscribers receive the same record that the DataManager holds, not a copy
    // of it.
    EXPECT_EQ(announced[1], wallet);
    EXPECT_TRUE(wallet->TokenList[0].Networks.empty());
    const Model::TokenInfo* found = wallet->GetTokenInfo("usdt");
    // The lookup returns the address of the element inside the list, so the result is usable only
    // as long as the wallet record lives.
    ASSERT_EQ(found, &wallet->TokenList[1]);
    ASSERT_EQ(found->Networks.size(), 2u);
    EXPECT_EQ(found->Networks[1].ChainNet, "ERC20");
    // Differs in case from both stored symbols, so neither may match; a failed lookup gives null.
    EXPECT_EQ(wallet->GetTokenInfo("Usdt"), nullptr);
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/wallet/token_wallet"));

    // The first token is complete and the second has just a symbol, so the error must point to
    // index 1, counted from zero, and to the first member found missing there.
    web.Push(EncryptedReply({{"token_list", {Token("usdt"), {{"symbol", "gold"}}}}, {"withdraw_times", 0}}));
    auto unreadable = HttpApi::WalletInfo(nullptr);
    loop().RunUntil([&] { return unreadable.IsDone(); }, 60);
    EXPECT_EQ(FormatErrorOf(unreadable), "member \"data.token_list[1].balance\" is missing; expected a 32-bit float");
    EXPECT_EQ(data().WalletInfo.Get(), wallet);
}

TEST_F(HttpApiWalletTest, ALogRowKeepsANumericAmountAsItsDecimalTextAndPagesByTheLastRow) {
    // The amount is a JSON number here, although the record keeps it as text: 12.5 has to come out
    // as "12.5", with no added zeros.
    const Json row = {{"id", 41},     {"symbol", "usdt"}, {"address", "T9yD"}, {"amount", 12.5},
                      {"tx_hash", ""}, {"status", 2},      {"reason", ""},      {"create_at", 1'790'000'000}};
    web.Push(EncryptedReply({{"records", {row}}}));

    auto task = HttpApi::WalletTokenWithdrawRecord(57, 20, nullptr);
    const auto rows = Await(task);

    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(0).Amount, "12.5");
    // Ties the raw status 2 to the enumerator Success, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<Model::TokenWithdrawStatus>(rows->at(0).Status), Model::TokenWithdrawStatus::Success);
    const Json sent = PlainParameters(web.Requests().at(0));
    EXPECT_EQ(sent["last_id"], 57);
    EXPECT_EQ(sent["size"], 20);
    // The row id leads the parameters, which shows because Json keeps insertion order.
    EXPECT_EQ(sent.begin().key(), "last_id");
}

TEST_F(HttpApiWalletTest, TheUsdtTicketRateIsReadAsAWholeNumberWithHalvesToTheEvenNeighbour) {
    // Halves go to the even neighbour: 7.5 becomes 8 but 6.5 becomes 6, and -2.5 becomes -2.
    // Rounding halves away from zero would give 7 and -3 for the last two. 7.4 is simply rounded
    // down, and the text "12" is accepted as a number.
    const std::vector<std::pair<Json, float>> cases = {
        {7, 7.0F}, {7.4, 7.0F}, {7.5, 8.0F}, {6.5, 6.0F}, {"12", 12.0F}, {-2.5, -2.0F}};
    for (const auto& [rate, read] : cases) {
        web.Push(EncryptedReply(Deposits(rate)));
        auto task = HttpApi::RechargeAddressMap(nullptr);
        const auto deposits = Await(task);
        ASSERT_TRUE(deposits.has_value()) << rate;
        // Exact equality is fine for floats here, because the expected values are small whole
        // numbers.
        EXPECT_EQ(deposits->UsdtTicketRate, read) << rate;
        EXPECT_EQ(deposits->RechargeAddressMap.at("usdt").at(0).ChainNet, "TRC20");
    }
}

TEST_F(HttpApiWalletTest, DepositAddressesThatAreNoArraysOfObjectsAreAFormatError) {
    // Each reply breaks one thing: no map, an object where a list belongs, text where an address
    // object belongs, and a rate that does not fit. 3e10 exceeds 2,147,483,647, which shows that
    // the rate passes through a 32-bit integer although it is kept as a float. In that last case
    // the map is present but empty, so the rate is the sole fault.
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"usdt_ticket_rate", 7}},
         "member \"data.recharge_address_map\" is missing; expected a JSON object"},
        {{{"usdt_ticket_rate", 7}, {"recharge_address_map", {{"usdt", {{"address", "T9yD"}}}}}},
         "member \"data.recharge_address_map.usdt\" holds an object; expected a JSON array of objects"},
        {{{"usdt_ticket_rate", 7}, {"recharge_address_map", {{"usdt", {"T9yD"}}}}},
         "member \"data.recharge_address_map.usdt[0]\" holds the text \"T9yD\"; expected a JSON object"},
        {{{"usdt_ticket_rate", 3e10}, {"recharge_address_map", Json::object()}},
         "member \"data.usdt_ticket_rate\" holds the number 30000000000.0, out of range; expected a 32-bit integer"},
    };
    for (const auto& [reply, error] : cases) {
        web.Push(EncryptedReply(reply));
        auto task = HttpApi::RechargeAddressMap(nullptr);
        loop().RunUntil([&] { return task.IsDone(); }, 60);
        EXPECT_EQ(FormatErrorOf(task), error);
    }
}

TEST_F(HttpApiWalletTest, AWithdrawalSendsTheOptionThenTheNetwork) {
    web.Push(EncryptedReply(Json::object()));
    auto task = HttpApi::WalletTokenWithdraw(3, "TRC20", nullptr);
    ASSERT_TRUE(Await(task).has_value());
    const auto& request = web.Requests().at(0);
    EXPECT_THAT(request.url, ::testing::EndsWith("/api/v1/wallet/withdraw"));
    const Json sent = PlainParameters(request);
    // The chosen option is sent under the name "index" and must come first, ahead of the network
    // and the common members.
    EXPECT_EQ(sent.begin().key(), "index");
    EXPECT_EQ(sent["index"], 3);
    EXPECT_EQ(sent["network"], "TRC20");
}

}  // namespace
}  // namespace Torvane::Data
