/*
 * Drives the wallet of a running dev server through the client's own HttpApi: exchanging coins,
 * saving addresses, withdrawing, paging the log and receiving simulated deposits. The tests start
 * from the fixture's guest with 500 diamonds and 5000 coins, then read the outcome from a reply or
 * from the DataManager that a request has refreshed. AgeServer moves the server's time on to end
 * payouts or begin a new day. Most tests finish by asking UnbalancedBooks for an empty list, so
 * the books must still agree after the refusals, refunds and races.
 */
#include "server/ServerSettings.h"
#include "server/wallet/DepositSimulator.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/TokenWithdrawStatus.h"
#include "tests/server/DevServerClientTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Model::TokenWithdrawLog;
using Model::TokenWithdrawStatus;

// LastErrorCode gives these codes after a refusal. This one is for input wrong in itself, such as
// an amount of 0 or an address with a bad checksum.
constexpr int kMalformed = 1003;
// For well-formed requests that the settings or the present state forbid, such as 5100 coins when
// 5000 are held, or a fourth withdrawal in a day.
constexpr int kRefusedByTheRules = 1005;
// For symbols, networks and ids the server does not offer, such as "SOLANA" or withdrawal option
// 99.
constexpr int kNoSuchThing = 1007;
// A well-known T-address and an EIP-55 test vector.
constexpr const char* kTronAddress = "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6t";
constexpr const char* kHexAddress = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
// The shipped usdt withdrawal of 1 usdt for 20 diamonds, 3 times a day.
constexpr std::int32_t kOneUsdt = 1;

// A guest with coins from two games runs the wallet through the client's own operations; every
// second withdrawal of the server fails its payout.
class WalletSessionTest : public DevServerClientTest {
protected:
    // The expected numbers below rest on this setup. 500 diamonds pay for 25 withdrawals at 20
    // each, so diamonds are not what stops a withdrawal in these tests.
    WalletSessionTest()
        : DevServerClientTest([](Json& settings) {
              settings["economy"]["start"]["diamonds"] = 500;
              settings["wallet"]["payout"]["fail_every"] = 2;
          }) {
        Expect(HttpApi::GuestLogin(nullptr));
        // Two games of 2500 make the 5000 coins that the tests read as Assets().Ticket.
        PlayGame(2500);
        PlayGame(2500);
    }

    // Fetches the wallet first, so the balance read from the DataManager is the server's present
    // one. Without a usdt entry it gives -1, which no expected balance equals.
    float Usdt() {
        Expect(HttpApi::WalletInfo(nullptr));
        const Model::TokenInfo* usdt = DataManager::Instance().WalletInfo.Get()->GetTokenInfo("usdt");
        return usdt != nullptr ? usdt->Balance : -1;
    }
    // Fetches the options anew on each call, so the count is current. `option` must be an id that
    // the list holds.
    std::int32_t TodayTimes(std::int32_t option) {
        const auto options = Run(HttpApi::WithdrawConfig(nullptr)).value();
        return std::ranges::find(options, option, &Model::WithdrawConfigItem::ID)->TodayTimes;
    }
    // True means that the server accepted the request, not that the payout succeeded: that is
    // settled later, as the server's time moves on.
    bool Withdraw(std::int32_t option = kOneUsdt) {
        return Run(HttpApi::WalletTokenWithdraw(option, "TRC20", nullptr)).has_value();
    }
    // `lastID` 0 starts at the newest row. A refused request reads as an empty page here, so tests
    // of refusals send the request themselves.
    std::vector<TokenWithdrawLog> Page(std::int32_t lastID, std::int32_t size) {
        return Run(HttpApi::WalletTokenWithdrawRecord(lastID, size, nullptr)).value_or(std::vector<TokenWithdrawLog>{});
    }
    // Exchanges `coins` into usdt and saves the Tron address.
    void PrepareWithdrawals(std::int32_t coins) {
        // `coins` must be a multiple of the step of 100 and no more than the 5000 held. At 1000
        // coins for 1 usdt, 2000 coins pay for two withdrawals of kOneUsdt.
        Expect(HttpApi::TokenExchange("usdt", coins, nullptr));
        Expect(HttpApi::BindWalletAddress("TRC20", kTronAddress, nullptr));
    }
};

TEST_F(WalletSessionTest, CoinsAreExchangedInStepsAndEveryRefusalLeavesTheBalancesAlone) {
    const auto tokens = Run(HttpApi::TokenExchangeList(nullptr)).value();
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0].Symbol, "usdt");
    EXPECT_EQ(tokens[0].ExchangeRate, 1000.0F);
    EXPECT_EQ(tokens[0].Step, 100);

    // 150 is off the step of 100, while 5100 is on it but more than the 5000 held. "USDT" is
    // refused because symbols are matched with their case.
    const std::vector<std::pair<std::pair<const char*, std::int32_t>, int>> refused = {
        {{"usdt", 150}, kRefusedByTheRules},  {{"usdt", 0}, kMalformed},     {{"usdt", -100}, kMalformed},
        {{"usdt", 5100}, kRefusedByTheRules}, {{"gold", 100}, kNoSuchThing}, {{"USDT", 100}, kNoSuchThing},
    };
    for (const auto& [request, code] : refused) {
        EXPECT_FALSE(Run(HttpApi::TokenExchange(request.first, request.second, nullptr)).has_value()) << request.second;
        EXPECT_EQ(LastErrorCode(), code) << request.first << " " << request.second;
    }
    // The refusals run before any successful exchange, so the starting balances must still be
    // whole here.
    EXPECT_EQ(Assets().Ticket, 5000);
    EXPECT_EQ(Usdt(), 0.0F);

    // 4100 coins at 1000 for 1 usdt give 4.1 usdt, and 5000 - 4100 leaves 900 coins.
    Expect(HttpApi::TokenExchange("usdt", 4100, nullptr));
    EXPECT_EQ(Assets().Ticket, 900);
    EXPECT_FLOAT_EQ(Usdt(), 4.1F);
    // Usdt() has just refreshed WalletInfo, so the token's details are read without another
    // request.
    const auto* wallet = DataManager::Instance().WalletInfo.Get().get();
    const auto* usdt = wallet->GetTokenInfo("usdt");
    EXPECT_EQ(usdt->Scale, 4);
    ASSERT_EQ(usdt->Networks.size(), 3u);
    EXPECT_EQ(usdt->Networks[0].ChainNet, "TRC20");
    EXPECT_EQ(usdt->Networks[2].CanWithdraw, 0);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>{});
}

TEST_F(WalletSessionTest, AnAddressIsSavedOnlyInItsNetworksForm) {
    struct Case {
        const char* network;
        const char* address;
        int code;  // 0: saved
    };
    // The cases run in order for one guest, and a later save replaces an earlier one of the same
    // network. ERC20 is saved three times and ends as kHexAddress.
    const std::vector<Case> cases = {
        {"TRC20", kTronAddress, 0},
        {"TRC20", "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6u", kMalformed},  // checksum
        {"TRC20", "1BvBMSEYstWetqTFn5Au4m4GFg7xJaNVN2", kMalformed},  // Base58Check, another version byte
        {"TRC20", kHexAddress, kMalformed},
        {"ERC20", "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", 0},  // one case: no checksum
        {"ERC20", "0x5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", 0},
        {"ERC20", "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", kMalformed},  // mixed case, wrong checksum
        {"ERC20", "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAe", kMalformed},
        {"ERC20", "5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed00", kMalformed},
        {"ERC20", kHexAddress, 0},
        {"ERC20", "", kMalformed},
        {"SOLANA", kHexAddress, kNoSuchThing},
    };
    for (const auto& [network, address, code] : cases) {
        const bool saved = Run(HttpApi::BindWalletAddress(network, address, nullptr)).has_value();
        EXPECT_EQ(saved, code == 0) << network << " " << address;
        if (!saved) {
            EXPECT_EQ(LastErrorCode(), code) << network << " " << address;
        }
    }
    // The map is read from the DataManager, so the user is fetched again after the saves.
    // Comparing the whole map also shows that the refused cases left no entry.
    Expect(HttpApi::UserInfo(nullptr));
    const auto& map = DataManager::Instance().UserData.Get()->AddressMap;
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(*map, (std::map<std::string, std::string>{{"ERC20", kHexAddress}, {"TRC20", kTronAddress}}));
}

TEST_F(WalletSessionTest, WithdrawalsNeedANetworkAnAddressAndAUseLeftToday) {
    Expect(HttpApi::TokenExchange("usdt", 5000, nullptr));
    EXPECT_FALSE(Withdraw());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules) << "no address saved";
    Expect(HttpApi::BindWalletAddress("TRC20", kTronAddress, nullptr));
    // With an address saved for BEP20, the refusal further down can only come from the closed
    // network. A missing address would give the same code and hide the difference.
    Expect(HttpApi::BindWalletAddress("BEP20", kHexAddress, nullptr));

    // These requests are built by hand to send a null, a number and then no network at all where a
    // network's name belongs.
    for (const Json& network : {Json(nullptr), Json(7)}) {
        EXPECT_FALSE(Run(HttpApi::RequestWithToken("/api/v1/wallet/withdraw",
                                                   Json{{"index", kOneUsdt}, {"network", network}}, nullptr)));
        EXPECT_EQ(LastErrorCode(), kMalformed) << network;
    }
    EXPECT_FALSE(Run(HttpApi::RequestWithToken("/api/v1/wallet/withdraw", Json{{"index", kOneUsdt}}, nullptr)));
    EXPECT_EQ(LastErrorCode(), kMalformed);
    EXPECT_FALSE(Run(HttpApi::WalletTokenWithdraw(kOneUsdt, "BEP20", nullptr)));
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules) << "closed to withdrawals";
    EXPECT_FALSE(Run(HttpApi::WalletTokenWithdraw(99, "TRC20", nullptr)));
    EXPECT_EQ(LastErrorCode(), kNoSuchThing);

    // The refusals above must not have used up any of the day's three withdrawals: the count
    // starts at 1 and all three succeed.
    for (int use = 1; use <= 3; ++use) {
        EXPECT_TRUE(Withdraw()) << use;
        EXPECT_EQ(TodayTimes(kOneUsdt), use);
    }
    EXPECT_FALSE(Withdraw());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_EQ(Assets().Diamonds, 500 - 3 * 20);
    // 5000 coins made 5 usdt, and three withdrawals took 1 each when they were requested.
    EXPECT_FLOAT_EQ(Usdt(), 2.0F);

    // A day is long enough for all three payouts to end as well as for the daily count to start
    // again. With `fail_every` at 2 one of the three fails, so 2 usdt become 3.
    AgeServer(kDaySeconds);
    EXPECT_EQ(TodayTimes(kOneUsdt), 0) << "a new UTC day";
    EXPECT_FLOAT_EQ(Usdt(), 3.0F) << "the second withdrawal failed and was refunded";
    EXPECT_TRUE(Withdraw());
    // Option 3 asks for 20 usdt, and 2 are left after the withdrawal just made.
    EXPECT_FALSE(Withdraw(3)) << "20 usdt are more than held";
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>{});
}

TEST_F(WalletSessionTest, APayoutEndsWithinItsTimeAndAFailedOneIsRefundedExactlyOnce) {
    PrepareWithdrawals(2000);
    ASSERT_TRUE(Withdraw());
    ASSERT_TRUE(Withdraw());
    // The price is taken at the request, before any payout: 500 - 2 * 20 = 460.
    EXPECT_EQ(Assets().Diamonds, 460);

    // Reads the log again on each call and lists the statuses newest first.
    const auto statuses = [&] {
        std::vector<std::int32_t> found;
        for (const auto& row : Page(0, 10)) {
            found.push_back(row.Status);
        }
        return found;
    };
    const auto pending = Page(0, 10);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_GT(pending[0].ID, pending[1].ID) << "newest first";
    EXPECT_EQ(pending[0].Amount, "1");
    EXPECT_EQ(pending[0].Address, kTronAddress);
    EXPECT_EQ(pending[0].TxHash, "");
    const auto as = [](TokenWithdrawStatus status) { return static_cast<std::int32_t>(status); };
    EXPECT_EQ(statuses(), std::vector({as(TokenWithdrawStatus::Pending), as(TokenWithdrawStatus::Pending)}));
    // The payouts are seen at three ages: Pending at once, Handling after 60 seconds, and ended
    // after 60 + 540 = 600 seconds.
    AgeServer(60);
    EXPECT_EQ(statuses(), std::vector({as(TokenWithdrawStatus::Handling), as(TokenWithdrawStatus::Handling)}));
    EXPECT_EQ(Usdt(), 0.0F) << "nothing comes back before the payout ends";
    AgeServer(540);

    const auto ended = Page(0, 10);
    // Rows come newest first, so ended[0] is the second withdrawal, the one that `fail_every` 2
    // makes fail.
    EXPECT_EQ(ended[0].Status, as(TokenWithdrawStatus::Failed));
    EXPECT_THAT(*ended[0].Reason, ::testing::HasSubstr("refunded"));
    EXPECT_EQ(ended[1].Status, as(TokenWithdrawStatus::Success));
    EXPECT_THAT(*ended[1].TxHash, ::testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(Page(0, 10)[1].TxHash, ended[1].TxHash) << "the same hash on every reading";
    // The refund returns both parts of the price: 460 + 20 diamonds and 0 + 1 usdt. Balances and
    // log are read twice, because a refund made again on reading would show as 500 diamonds or 2
    // usdt.
    for (int reading = 0; reading < 2; ++reading) {
        EXPECT_EQ(Assets().Diamonds, 480) << reading;
        EXPECT_FLOAT_EQ(Usdt(), 1.0F) << reading;
        Page(0, 10);
    }
    AgeServer(kDaySeconds);
    EXPECT_EQ(Assets().Diamonds, 480);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>{});
}

TEST_F(WalletSessionTest, TheLogPagesByTheLastRowWithoutRepeatsOrGapsWhileRowsArrive) {
    // 5000 coins make 5 usdt, enough for the four withdrawals of this test.
    PrepareWithdrawals(5000);
    for (int use = 0; use < 3; ++use) {
        ASSERT_TRUE(Withdraw());
    }
    const auto first = Page(0, 2);
    ASSERT_EQ(first.size(), 2u);
    // The day's three uses are spent, so a fourth row needs a new day. It lands ahead of the first
    // page and pushes the older rows down by one; paging by position would now repeat first[1],
    // while paging by its id does not.
    AgeServer(kDaySeconds);
    ASSERT_TRUE(Withdraw()) << "a new day's use, while the player pages";
    const auto second = Page(first[1].ID, 2);
    ASSERT_EQ(second.size(), 1u);
    // Three rows were made one after another, so the oldest has the id just below first[1].
    // Together with the count of 1 this shows neither a gap nor a repeat.
    EXPECT_EQ(second[0].ID, first[1].ID - 1);
    EXPECT_TRUE(Page(second[0].ID, 2).empty());
    const auto fresh = Page(0, 100);
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_GT(fresh[0].ID, first[0].ID);

    // Sizes 0 and 101 lie just outside the accepted range, whose upper end of 100 was used above.
    // The others send a negative id, an id as text and no id.
    for (const Json& page :
         {Json{{"last_id", 0}, {"size", 0}}, Json{{"last_id", 0}, {"size", 101}}, Json{{"last_id", -1}, {"size", 10}},
          Json{{"last_id", "0"}, {"size", 10}}, Json{{"size", 10}}}) {
        EXPECT_FALSE(Run(HttpApi::RequestWithToken("/api/v1/wallet/records", page, nullptr))) << page;
        EXPECT_EQ(LastErrorCode(), kMalformed) << page;
    }
}

TEST_F(WalletSessionTest, EightRacingWithdrawalsWithOneUseLeftMakeOne) {
    PrepareWithdrawals(5000);
    ASSERT_TRUE(Withdraw());
    ASSERT_TRUE(Withdraw());
    // Two of the three daily uses are gone, but 3 usdt and 460 diamonds remain. The balances would
    // pay for more than one withdrawal, so the daily limit alone has to stop the other seven.
    const std::int32_t diamonds = Assets().Diamonds;

    // All eight are created before the first is awaited, so that they can be under way together.
    // Awaiting each one as it is made would run them in turn and test no race.
    std::vector<Engine::Task<HttpApi::Reply>> racing;
    for (int i = 0; i < 8; ++i) {
        racing.push_back(HttpApi::WalletTokenWithdraw(kOneUsdt, "TRC20", nullptr));
    }
    int made = 0;
    for (auto& withdrawal : racing) {
        made += Await(withdrawal).has_value() ? 1 : 0;
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(TodayTimes(kOneUsdt), 3);
    EXPECT_EQ(Assets().Diamonds, diamonds - 20);
    // Two rows from before and one from the race: the refused seven must leave nothing in the log.
    EXPECT_EQ(Page(0, 100).size(), 3u);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>{});
}

TEST_F(WalletSessionTest, ASimulatedDepositToAStableAddressBuysTickets) {
    const auto deposits = Run(HttpApi::RechargeAddressMap(nullptr)).value();
    EXPECT_EQ(deposits.UsdtTicketRate, 100.0F);
    EXPECT_EQ(deposits.RechargeAddressMap.size(), 1u) << "only usdt is open to deposits";
    const auto& usdt = deposits.RechargeAddressMap.at("usdt");
    ASSERT_EQ(usdt.size(), 3u);
    EXPECT_EQ(usdt[0].ChainNet, "TRC20");
    EXPECT_THAT(*usdt[0].Address, ::testing::MatchesRegex("T[1-9A-HJ-NP-Za-km-z]{33}"));
    EXPECT_THAT(*usdt[1].Address, ::testing::MatchesRegex("0x[0-9a-fA-F]{40}"));
    // The server's own addresses pass its own checks.
    Expect(HttpApi::BindWalletAddress("TRC20", *usdt[0].Address, nullptr));
    Expect(HttpApi::BindWalletAddress("ERC20", *usdt[1].Address, nullptr));

    // The addresses must outlast the running server. After the restart the client is pointed at it
    // again with a freshly read origin.
    server.Stop();
    server.Start();
    UseServer(server.Origin(), server.CaFile());
    const auto again = Run(HttpApi::RechargeAddressMap(nullptr)).value();
    EXPECT_EQ(again.RechargeAddressMap.at("usdt")[0].Address, usdt[0].Address) << "stable across restarts";

    // The simulator is given the server's directory and settings, not its origin, and works while
    // the server runs. The client sees the credit when it next reads its assets.
    const auto settings = DevServer::ServerSettings::Load(directory.Path() / "devserver-settings.json");
    DevServer::DepositSimulator simulator(directory / "server", settings);
    // 2.5 usdt at 100 tickets each give 250.
    const auto credit = simulator.Deposit(*usdt[0].Address, 2.5, ServerUnixSeconds());
    EXPECT_EQ(credit.ticket, 250);
    EXPECT_EQ(Assets().Ticket, 5000 + 250);
    EXPECT_THROW(simulator.Deposit(*usdt[1].Address, 5, ServerUnixSeconds()), DevServer::DepositRefused)
        << "below the least deposit on ERC20";
    // This address is well formed, but it is not one that the server gave out for deposits.
    EXPECT_THROW(simulator.Deposit(kTronAddress, 5, ServerUnixSeconds()), DevServer::DepositRefused);
    EXPECT_EQ(Assets().Ticket, 5250);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Torvane::Testing
