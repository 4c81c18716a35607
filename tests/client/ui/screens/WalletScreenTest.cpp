/*
 * Tests the wallet screen, its withdrawal log and the buttons that lead to them. Tokens come from
 * the server into DataManager's WalletInfo, which the open wallet follows, so a test can change
 * the list either by an answer or by setting that value directly. The log loads pages by the id of
 * its last row: loading more appends, refreshing starts again from id 0. Answers are set before a
 * screen opens or loads, and time is run before its elements are read.
 */
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/ui/screens/wallet/WithdrawLogScreen.h"
#include "src/ui/screens/wallet/WithdrawScreen.h"
#include "src/utils/Utils.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

class WalletScreenTest : public Testing::WalletScreensTest {
protected:
    // Collects the labels of one name under a list in query order, so one ElementsAre checks both
    // the values and the order of the rows.
    std::vector<std::string> Texts(std::string_view screen, std::string_view list, std::string_view label) {
        std::vector<std::string> texts;
        for (const auto& found : ScreenRoot(screen)->Q(list)->Query<Label>(label)) {
            texts.push_back(found->Text());
        }
        return texts;
    }
};

TEST_F(WalletScreenTest, EachTokenIsACardWithItsIconBalanceAndUnitThatOpensItsWithdrawal) {
    // The mixed case of "Weth" is deliberate: its unit must read WETH, while the icon class and
    // the token handed to the withdrawal keep the symbol as sent. Balances show no padding zeros,
    // so 3 reads "3".
    Answer("/api/v1/wallet/token_wallet",
           WalletReply({TokenRecord("usdt", 12.5, 4), TokenRecord("Weth", 3, 2), TokenRecord("wbtc", 0.00012, 6)}));
    // The withdrawal screen opened by the tap below needs this answer.
    Answer("/api/v1/wallet/withdraw_config", {{"withdraw_configs", Json::array()}});
    OpenScreen("WalletScreen");

    EXPECT_THAT(Texts("WalletScreen", "items-container", "DataValue"), ElementsAre("12.5", "3", "0.00012"));
    EXPECT_THAT(Texts("WalletScreen", "items-container", "unit"), ElementsAre("USDT", "WETH", "WBTC"));
    const auto cards = Part("WalletScreen", "items-container")->Query<Element>("IconTokenValue");
    EXPECT_TRUE(cards.at(0)->ClassListContains("child-img-token-usdt"));
    EXPECT_TRUE(cards.at(1)->ClassListContains("child-img-token-Weth")) << "the symbol as the server sent it";

    Tap(*cards.at(1));
    RunSeconds(0.5);
    ASSERT_TRUE(IsOpen("WithdrawScreen"));
    EXPECT_EQ(Screen<WithdrawScreen>("WithdrawScreen")->Token->Symbol, "Weth");
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

TEST_F(WalletScreenTest, TheListWaitsForTheServerAndFollowsEveryWalletRefresh) {
    // A wallet with one token is already held before the screen opens. Finding no cards afterwards
    // shows that the server's empty reply counts, not the older value.
    Data::DataManager::Instance().WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(WalletReply({TokenRecord("usdt", 1, 2)})));
    Answer("/api/v1/wallet/token_wallet", WalletReply(Json::array()));
    OpenScreen("WalletScreen");
    EXPECT_EQ(Part("WalletScreen", "items-container")->ChildCount(), 0) << "an empty wallet from the server";

    // Sets the shared value without a request, as a refresh from another screen would.
    Data::DataManager::Instance().WalletInfo.Set(std::make_shared<const Model::PlayerWalletInfo>(
        WalletReply({TokenRecord("usdt", 2, 2), TokenRecord("matic", 5, 2)})));
    RunSeconds(0.1);
    EXPECT_THAT(Texts("WalletScreen", "items-container", "DataValue"), ElementsAre("2", "5"))
        << "a refresh made elsewhere redraws the open wallet";
}

TEST_F(WalletScreenTest, TheTitleBarButtonOpensTheLog) {
    Answer("/api/v1/wallet/token_wallet", WalletReply(Json::array()));
    Answer("/api/v1/wallet/records", {{"records", Json::array()}});
    OpenScreen("WalletScreen");
    Tap(*Part("WalletScreen", "DialogTitleBar")->Q("RightElement"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("WithdrawLogScreen"));
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

TEST_F(WalletScreenTest, TheHomePagesWalletButtonAndCoinCounterOpenTheWalletAndTheExchange) {
    Answer("/api/v1/wallet/token_wallet", WalletReply(Json::array()));
    Answer("/api/v1/wallet/token_exchange_list", {{"token_list", Json::array()}});
    const std::pair<std::string_view, std::string_view> homeButtons[] = {{"WithdrawButton", "WalletScreen"},
                                                                         {"Coin", "ExchangeScreen"}};
    for (const auto& [button, screen] : homeButtons) {
        Tap(button);
        RunSeconds(0.5);
        ASSERT_TRUE(IsOpen(screen)) << button;
        // Both buttons are on the home page, so the opened screen has to be closed before the next
        // one can be tried.
        Tap(*Part(screen, "goBack"));
        RunSeconds(0.5);
        EXPECT_FALSE(IsOpen(screen));
    }
}

TEST_F(WalletScreenTest, LogRowsShowTheirStatusInItsColourTheReasonOfAFailureAndTheLocalTime) {
    // The arguments are id, status, amount and, for a failure, the reason. The amounts come both
    // as text and as a number.
    Answer("/api/v1/wallet/records", {{"records",
                                       {LogRecord(9, 3, "5", "Address refused by the network"), LogRecord(8, 2, 12.5),
                                        LogRecord(7, 0, "12.3400"), LogRecord(6, 1, "1"), LogRecord(5, 7, "1")}}});
    OpenScreen("WithdrawLogScreen");

    const auto rows = Part("WithdrawLogScreen", "container")->Children();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_THAT(Texts("WithdrawLogScreen", "container", "Status"),
                ElementsAre("Failed", "Success", "Pending", "Handling", "7"));
    // These cover the first four rows in order; Pending and Handling share one look. Row 4, with
    // the unlisted status 7, shows the bare number and is checked apart.
    const std::vector<std::string_view> looks = {"warning", "success", "error", "error"};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_TRUE(rows[i]->ClassListContains(looks[i])) << "row " << i;
    }
    for (const auto look : {"warning", "success", "error"}) {
        EXPECT_FALSE(rows[4]->ClassListContains(look)) << "a status of 7 has no look";
    }
    // An amount sent as text is shown unchanged, so "12.3400" keeps its zeros.
    EXPECT_THAT(Texts("WithdrawLogScreen", "container", "DataValue"), ElementsAre("5", "12.5", "12.3400", "1", "1"));
    EXPECT_EQ(rows[0]->Q<Label>("Remarks")->Text(), "Address refused by the network");
    EXPECT_TRUE(Shown(*rows[0]->Q("Remarks")));
    EXPECT_FALSE(Shown(*rows[1]->Q("Remarks")));
    EXPECT_EQ(rows[1]->Q<Label>("unit")->Text(), "USDT");
    EXPECT_TRUE(rows[1]->Q("IconTokenValue")->ClassListContains("child-img-token-usdt"));
    // The expected text comes from the same formatter, which lets the test pass in any time zone;
    // the pattern below checks the format on its own.
    EXPECT_EQ(rows[1]->Q<Label>("CreateTime")->Text(), Utils::Utils::FormatTimestampToLocalTime(1'790'000'000));
    EXPECT_THAT(rows[1]->Q<Label>("CreateTime")->Text(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

TEST_F(WalletScreenTest, TheLogPagesAfterItsLastRowAndAPullStartsOver) {
    Answer("/api/v1/wallet/records", {{"records", {LogRecord(30, 2, "1"), LogRecord(29, 2, "1")}}});
    OpenScreen("WithdrawLogScreen");
    // An id of 0 asks for the first page.
    EXPECT_EQ(Sent("/api/v1/wallet/records"), (Json{{"last_id", 0}, {"size", 20}}));

    const auto screen = Screen<WithdrawLogScreen>("WithdrawLogScreen");
    Answer("/api/v1/wallet/records", {{"records", {LogRecord(12, 3, "1")}}});
    screen->LoadMoreRecords();
    RunSeconds(0.5);
    // The last row shown was id 29, so the next page starts after it, and its single row makes
    // three in all.
    EXPECT_EQ(Sent("/api/v1/wallet/records"), (Json{{"last_id", 29}, {"size", 20}}));
    EXPECT_EQ(Part("WithdrawLogScreen", "container")->ChildCount(), 3);

    Refuse("/api/v1/wallet/records", 1004, "The store is busy");
    screen->LoadMoreRecords();
    RunSeconds(0.5);
    EXPECT_EQ(Part("WithdrawLogScreen", "container")->ChildCount(), 3) << "a failed page appends nothing";

    // The refresh must replace the three rows instead of adding to them, leaving only id 31.
    Answer("/api/v1/wallet/records", {{"records", {LogRecord(31, 0, "2")}}});
    screen->RefreshRecords();
    RunSeconds(0.5);
    EXPECT_EQ(Part("WithdrawLogScreen", "container")->ChildCount(), 1) << "a refresh shows the first page alone";
}

TEST_F(WalletScreenTest, AnEmptyLogSaysSoAndAsksForThePageAfterRowZero) {
    Answer("/api/v1/wallet/records", {{"records", Json::array()}});
    OpenScreen("WithdrawLogScreen");
    RunSeconds(0.5);
    const auto container = Part("WithdrawLogScreen", "container");
    // The placeholder is itself a child of the container, so an empty log counts one child, not
    // zero.
    ASSERT_EQ(container->ChildCount(), 1);
    EXPECT_EQ(container->ChildAt(0)->Q<Label>()->Text(), "Nothing here yet");
    Screen<WithdrawLogScreen>("WithdrawLogScreen")->LoadMoreRecords();
    RunSeconds(0.5);
    // One request came from opening and one from LoadMoreRecords. With no row to continue from,
    // the second again asks after id 0.
    EXPECT_EQ(RequestCount("/api/v1/wallet/records"), 2);
    EXPECT_EQ(Sent("/api/v1/wallet/records"), (Json{{"last_id", 0}, {"size", 20}}));
    EXPECT_EQ(container->ChildCount(), 1) << "an empty next page leaves the placeholder alone";
}

}  // namespace
}  // namespace Torvane::UI
