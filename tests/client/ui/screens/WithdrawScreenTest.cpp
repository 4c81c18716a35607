/*
 * Drives the withdraw screen from cached records through choosing a network, saving an address and
 * confirming a withdrawal. OpenWithdraw fills the shared DataManager before it opens the screen,
 * and each test then acts through taps and field values and checks the texts drawn, the alerts and
 * the requests sent. Answers to a request have to be set before the tap that sends it. The
 * fixture's options hold two for usdt and one for weth, so the usdt screen draws two cards.
 */
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "src/data/DataManager.h"
#include "src/model/PlayerData.h"
#include "src/model/UserData.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/wallet/WithdrawScreen.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

#include <locale>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using Data::DataManager;
using ::testing::ElementsAre;

constexpr std::string_view kWithdraw = "WithdrawScreen";

// The program's locale writes decimals with a comma while it lives.
class CommaLocale {
public:
    // The new locale owns the facet and deletes it with its last copy. Setting the global locale
    // returns the one before it, which is kept for the destructor.
    CommaLocale() : _previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
    // The global locale is shared by the whole program, so leaving the comma in place would change
    // the number texts of later tests.
    ~CommaLocale() { std::locale::global(_previous); }

private:
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale _previous;
};

class WithdrawScreenTest : public Testing::WalletScreensTest {
protected:
    WithdrawScreenTest() {
        Answer("/api/v1/wallet/withdraw_config",
               {{"withdraw_configs",
                 {OptionRecord(1, "usdt", 10, 50, 0, 3), OptionRecord(2, "weth", 0.01, 80, 0, 1),
                  OptionRecord(3, "usdt", 12.5, 120, 1, 2)}}});
    }

    // Each pair is a chain and its can_withdraw value. The tests expect 0 to close a network and
    // both 1 and 2 to open it.
    static Json Networks(std::initializer_list<std::pair<const char*, int>> chains) {
        Json networks = Json::array();
        for (const auto& [chain, open] : chains) {
            networks.push_back(NetworkRecord(chain, open));
        }
        return networks;
    }
    static Json User(Json addresses) {
        Json user = AccountRecord();
        user["address_map"] = std::move(addresses);
        return user;
    }
    // Caches the user, the player and a wallet whose usdt runs on `networks`, then opens the
    // withdraw screen for usdt as the wallet screen does.
    std::shared_ptr<WithdrawScreen> OpenWithdraw(Json networks, Json addresses) {
        auto& data = DataManager::Instance();
        // The caches are filled before the screen opens, so it finds the user, player and wallet
        // there and need not request them.
        data.UserData.Set(std::make_shared<const Model::UserData>(User(std::move(addresses))));
        data.PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(150, 320, 10)));
        const Json wallet = WalletReply({TokenRecord("usdt", 42.75, 2, std::move(networks))});
        // The same wallet also stands ready on the server, for the reload that follows a
        // successful withdrawal.
        Answer("/api/v1/wallet/token_wallet", wallet);
        data.WalletInfo.Set(std::make_shared<const Model::PlayerWalletInfo>(wallet));
        const auto screen = ScreenOpener::Open<WithdrawScreen>(std::string(kWithdraw));
        // The token is handed over before the loop runs again, so the work done in the next half
        // second can use it.
        screen->Token = data.WalletInfo.Get()->TokenList.at(0);
        RunSeconds(0.5);
        return screen;
    }
    std::shared_ptr<DropdownField> Chains() { return ScreenRoot(kWithdraw)->Q<DropdownField>("ChainSelector"); }
    std::shared_ptr<TextField> Editor() { return Part(kWithdraw, "AddressChange")->Q<TextField>(); }
    // Both halves are checked, so a screen that shows the editor and the saved address together
    // does not count as editing.
    bool Editing() { return Shown(*Part(kWithdraw, "AddressChange")) && !Shown(*Part(kWithdraw, "AddressView")); }
    std::vector<std::string> Cards(std::string_view label) {
        std::vector<std::string> texts;
        // Collects the text of one label from every card, in the order in which the cards are
        // drawn.
        for (const auto& found : Part(kWithdraw, "items-container")->Query<Label>(label)) {
            texts.push_back(found->Text());
        }
        return texts;
    }
    void TapCard(int index) {
        // The index is the card's place in the list, not the option's id. For usdt, index 1 is the
        // option with id 3, because the weth option with id 2 gets no card.
        Tap(*Part(kWithdraw, "items-container")->ChildAt(index));
        RunSeconds(0.5);
    }
};

TEST_F(WithdrawScreenTest, FromCachedRecordsOnlyTheOptionsAreAskedForAndOnlyOpenNetworksAreOffered) {
    const auto screen = OpenWithdraw(Networks({{"ERC20", 0}, {"TRC20", 1}, {"BEP20", 2}}), {{"TRC20", "T9yDq"}});

    EXPECT_THAT(Requested(), ::testing::Contains("/api/v1/wallet/withdraw_config"));
    // Entering the home scene made one request to each of the two paths. A sum above 2 would mean
    // that the withdraw screen asked again for what is cached.
    EXPECT_EQ(RequestCount("/api/v1/user/info") + RequestCount("/api/v1/game/player_info"), 2)
        << "only the home page's loads";
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_wallet"), 0);
    // ERC20 has can_withdraw 0 and drops out. The first network left, TRC20, is the one selected.
    EXPECT_THAT(Chains()->Choices(), ElementsAre("TRC20", "BEP20"));
    EXPECT_EQ(screen->Chain(), "TRC20");
    // 320 comes from the player record cached by OpenWithdraw. The home page's answer holds 60 in
    // that place, so the figure shows which record was read.
    EXPECT_EQ(Part(kWithdraw, "DialogTitleBar")->Q<Label>("DataValue")->Text(), "320");
    EXPECT_EQ(Part(kWithdraw, "TokenBalanceEl")->Q<Label>("DataValue")->Text(), "42.75");
    EXPECT_EQ(Part(kWithdraw, "TokenBalanceEl")->Q<Label>("unit")->Text(), "USDT");
    EXPECT_TRUE(Part(kWithdraw, "TokenBalanceEl")->ClassListContains("child-img-token-usdt"));

    EXPECT_THAT(Cards("ItemTitle"), ElementsAre("10 USDT", "12.5 USDT")) << "the weth option is not this token's";
    EXPECT_THAT(Cards("TacText"), ElementsAre("Today 0/3", "Today 1/2"));
    EXPECT_THAT(Cards("DataValue"), ElementsAre("50", "120"));
    EXPECT_TRUE(Part(kWithdraw, "items-container")->Q("TokenIcon")->ClassListContains("bg-img-token-usdt"));
}

TEST_F(WithdrawScreenTest, ASavedAddressIsShownReadOnlyAndAChainWithoutOneOpensTheEmptyEditor) {
    OpenWithdraw(Networks({{"TRC20", 1}, {"ERC20", 1}}), {{"TRC20", "T9yDq"}});
    EXPECT_FALSE(Editing());
    EXPECT_EQ(TextOf(kWithdraw, "AddressLabel"), "T9yDq");

    // No address is saved for this chain, so choosing it switches to the editor without a tap on
    // the change button.
    Chains()->SetValue("ERC20");
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Editor()->Value(), "");
    EXPECT_TRUE(Shown(*Part(kWithdraw, "AddressHint"))) << "the empty field says what goes in";
    // The hint follows each change of the value: it goes with the first text and returns when the
    // field is emptied.
    Editor()->SetValue("0x5");
    EXPECT_FALSE(Shown(*Part(kWithdraw, "AddressHint")));
    Editor()->SetValue("");
    EXPECT_TRUE(Shown(*Part(kWithdraw, "AddressHint")));

    Chains()->SetValue("TRC20");
    EXPECT_FALSE(Editing());
    Tap(*Part(kWithdraw, "ChangeBtn"));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Editor()->Value(), "T9yDq") << "the editor starts from the saved address";
    EXPECT_FALSE(Shown(*Part(kWithdraw, "AddressHint")));
}

TEST_F(WithdrawScreenTest, AnAddressIsSavedAsTypedAfterAConfirmationAndShownOnceTheServerHoldsIt) {
    OpenWithdraw(Networks({{"TRC20", 1}}), Json::object());
    ASSERT_TRUE(Editing());

    // Saving with an empty field only raises the alert and moves the focus to the field; the count
    // below shows that no request follows.
    Tap(*Part(kWithdraw, "SaveAddressBtn"));
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Please enter the address");
    EXPECT_TRUE(Editor()->IsFocused());
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_EQ(RequestCount("/api/v1/wallet/bind_token_address"), 0);

    // The spaces are part of the test, because the address must not be trimmed. In the question
    // below, one space of the sentence and two typed ones give three before the address, and one
    // of each gives two after it.
    Editor()->SetValue("  TQn9Y2 ");
    Tap(*Part(kWithdraw, "SaveAddressBtn"));
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Are you sure to save the address   TQn9Y2  ?");
    Answer("/api/v1/wallet/bind_token_address", Json::object());
    // After the save the user record is loaded again, and the read-only label takes its text from
    // there. Both answers must therefore be set before the confirming tap.
    Answer("/api/v1/user/info", User({{"TRC20", "  TQn9Y2 "}}));
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_EQ(Sent("/api/v1/wallet/bind_token_address"), (Json{{"network", "TRC20"}, {"address", "  TQn9Y2 "}}));
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Save success");
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_FALSE(Editing());
    EXPECT_EQ(TextOf(kWithdraw, "AddressLabel"), "  TQn9Y2 ");

    // Refusing the path replaces its earlier success answer, so the second save fails on the same
    // screen.
    Refuse("/api/v1/wallet/bind_token_address", 3002, "The address does not fit the network");
    Tap(*Part(kWithdraw, "ChangeBtn"));
    Editor()->SetValue("0x12");
    Tap(*Part(kWithdraw, "SaveAddressBtn"));
    RunSeconds(0.2);
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_TRUE(Editing()) << "a refused address stays in the editor";
    EXPECT_EQ(Editor()->Value(), "0x12");
}

TEST_F(WithdrawScreenTest, AWithdrawalIsConfirmedWithADotWhateverTheLocaleAndRefreshesWalletAndPlayer) {
    // Declared before the screen opens, so that the texts are built under the comma locale. Text
    // formatted through the global locale would read 12,5 here.
    const CommaLocale comma;
    OpenWithdraw(Networks({{"TRC20", 1}}), {{"TRC20", "T9yDq"}});

    TapCard(1);
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Are you sure to withdraw 12.5 USDT ?");
    // Cancelling must send nothing; the same card is then tapped again for the real withdrawal.
    TapScreenAlert(kWithdraw, "CancelButton");
    EXPECT_EQ(RequestCount("/api/v1/wallet/withdraw"), 0);

    TapCard(1);
    Answer("/api/v1/wallet/withdraw", Json::object());
    // The new answer holds a single option with its daily count used up. One card reading 2/2 at
    // the end shows that the list was loaded again and replaced, not added to.
    Answer("/api/v1/wallet/withdraw_config", {{"withdraw_configs", {OptionRecord(3, "usdt", 12.5, 120, 2, 2)}}});
    TapScreenAlert(kWithdraw, "ConfirmButton");
    // The index sent is the option's id, 3, although the card tapped was at position 1.
    EXPECT_EQ(Sent("/api/v1/wallet/withdraw"), (Json{{"index", 3}, {"network", "TRC20"}}));
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Withdraw success");
    // Counted while the success alert is still open, because the player is loaded again only after
    // it is confirmed.
    const int players = RequestCount("/api/v1/game/player_info");
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_wallet"), 1);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), players + 1) << "the diamonds were taken too";
    EXPECT_THAT(Cards("TacText"), ElementsAre("Today 2/2"));
}

TEST_F(WithdrawScreenTest, WithoutAnOpenNetworkTheOptionsSaySoAndNothingIsSent) {
    const auto screen = OpenWithdraw(Networks({{"TRC20", 0}}), {{"TRC20", "T9yDq"}});
    EXPECT_TRUE(Chains()->Choices().empty());
    EXPECT_FALSE(screen->Chain());
    // Both usdt cards are still drawn without a network; only their action text changes.
    EXPECT_THAT(Cards("WithdrawAction"), ElementsAre("No network open", "No network open"));

    // A tap on such a card explains itself in an alert and leads to no withdrawal request.
    TapCard(0);
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / No network is open to withdrawals of USDT now.");
    EXPECT_EQ(RequestCount("/api/v1/wallet/withdraw"), 0);
}

TEST_F(WithdrawScreenTest, OverlappingLoadsDrawTheOptionsOnce) {
    const auto screen = OpenWithdraw(Networks({{"TRC20", 1}}), {{"TRC20", "T9yDq"}});
    // Both loads start before either is answered. If each reply added its two cards to those
    // already there, the list would hold six.
    screen->LoadWithdrawConfig();
    screen->LoadWithdrawConfig();
    RunSeconds(0.5);
    EXPECT_EQ(Part(kWithdraw, "items-container")->ChildCount(), 2);
}

TEST_F(WithdrawScreenTest, AWalletWithoutTheTokenClosesTheScreenWithAMessage) {
    OpenWithdraw(Networks({{"TRC20", 1}}), {{"TRC20", "T9yDq"}});
    // Replacing the cached wallet is enough: the open screen reacts to the change itself, with no
    // tap or reload from the test.
    DataManager::Instance().WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(WalletReply({TokenRecord("weth", 1, 2)})));
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kWithdraw), "TIPS / Your wallet no longer holds USDT.");
    // The alert has to be confirmed before the screen is expected to be gone.
    TapScreenAlert(kWithdraw, "ConfirmButton");
    EXPECT_FALSE(IsOpen(kWithdraw));
}

}  // namespace
}  // namespace Torvane::UI
