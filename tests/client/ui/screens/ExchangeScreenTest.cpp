/*
 * Tests the exchange of coins for tokens: stepping the amount, choosing a token tile, confirming
 * the exchange, and the last tutorial stage over the first tile. Each test sets the server's token
 * list, opens the screen over the home page and works its buttons by name. The amount depends on
 * the chosen tile's step and on the coins held, and the preview on the tile's rate. Requests are
 * counted to show when something is really sent.
 */
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/ExchangeTokenType.h"
#include "src/ui/screens/wallet/ExchangeScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using CustomControls::ExchangeTokenType;

constexpr std::string_view kExchange = "ExchangeScreen";

// The player holds 150 coins (the home page's record).
class ExchangeScreenTest : public Testing::WalletScreensTest {
protected:
    // The list's answer must be in place before the screen opens, because opening it asks for the
    // list.
    std::shared_ptr<ExchangeScreen> OpenExchange(Json tokens) {
        Answer("/api/v1/wallet/token_exchange_list", {{"token_list", std::move(tokens)}});
        OpenScreen(kExchange);
        return Screen<ExchangeScreen>(kExchange);
    }
    // Gives null if the child at the index is not a token tile.
    std::shared_ptr<ExchangeTokenType> Tile(int index) {
        return std::dynamic_pointer_cast<ExchangeTokenType>(Part(kExchange, "ExchangeTokenItems")->ChildAt(index));
    }
    std::string Amount() { return TextOf(kExchange, "ExchangeValue"); }
    void Press(std::string_view button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tap(*Part(kExchange, button));
        }
    }
};

TEST_F(ExchangeScreenTest, TheAmountStepsWithinTheCoinsHeldAndTheTilePreviewsWhatItBuys) {
    OpenExchange({ExchangeTokenRecord("usdt", 1000, 100), ExchangeTokenRecord("weth", 50000, 20)});
    EXPECT_EQ(Part(kExchange, "UserCoinBalance")->Q<Label>("DataValue")->Text(), "150");
    EXPECT_EQ(TextOf(kExchange, "ExchangeRule"), "1000 Coin= 1 USDT ");
    EXPECT_TRUE(Tile(0)->IsActive());
    EXPECT_FALSE(Tile(1)->IsActive());
    EXPECT_EQ(Tile(1)->Q<Label>("unit")->Text(), "WETH");

    // The first tile steps by 100 at 1000 coins per token: one press gives 100 and a preview of
    // 100 / 1000 = 0.1.
    Press("AddButton");
    EXPECT_EQ(Amount(), "100");
    EXPECT_EQ(Tile(0)->Amount(), 0.1f);
    Press("AddButton");
    EXPECT_EQ(Amount(), "100") << "200 would exceed 150";
    // The first press goes from 100 to 0 and the second has to leave it there.
    Press("MinusButton", 2);
    EXPECT_EQ(Amount(), "0") << "never below 0";

    Tap(*Tile(1));
    EXPECT_TRUE(Tile(1)->IsActive());
    EXPECT_FALSE(Tile(0)->IsActive());
    EXPECT_EQ(TextOf(kExchange, "ExchangeRule"), "50000 Coin= 1 WETH ");
    // The second tile's step is 20, so three presses from 0 give 60, well within the 150 held.
    Press("AddButton", 3);
    EXPECT_EQ(Amount(), "60");
    // The steppers work from the label's text: 50 - 20 = 30. An amount counted elsewhere would
    // still be 60 and would give 40.
    ScreenRoot(kExchange)->Q<Label>("ExchangeValue")->SetText("50");
    Press("MinusButton");
    EXPECT_EQ(Amount(), "30");
    EXPECT_EQ(OneShots("btn-ok"), 0) << "the steppers are silent";
}

TEST_F(ExchangeScreenTest, AConfirmedExchangeIsSentOnceAndRefreshesPlayerAndWallet) {
    OpenExchange({ExchangeTokenRecord("usdt", 1000, 100)});
    Press("AddButton");
    Press("ExchangeButton");
    EXPECT_EQ(ScreenAlertText(kExchange), "Tips / Are you sure to exchange?");
    // The player was loaded before this point, so the later check looks for one request more than
    // this count instead of a fixed number.
    const int players = RequestCount("/api/v1/game/player_info");
    // Both answers have to be set before the confirmation, as that tap sends the exchange and then
    // reloads player and wallet.
    Answer("/api/v1/wallet/token_exchange", Json::object());
    Answer("/api/v1/wallet/token_wallet", WalletReply({TokenRecord("usdt", 0.1, 4)}));
    TapScreenAlert(kExchange, "ConfirmButton");
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_exchange"), 1);
    EXPECT_EQ(ScreenAlertText(kExchange), "Tips / Exchange success");
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), players + 1);
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_wallet"), 1) << "the tokens came too";
}

TEST_F(ExchangeScreenTest, ARateOrStepOfZeroOrLessNeverDividesNorGoesNegative) {
    // Three broken records: a rate of 0 with a usable step, a negative rate with a step of 0, and
    // a good rate with a negative step. The first still steps to 50 but previews no tokens.
    OpenExchange({ExchangeTokenRecord("usdt", 0, 50), ExchangeTokenRecord("weth", -4, 0),
                  ExchangeTokenRecord("wbtc", 1000, -50)});
    Press("AddButton");
    EXPECT_EQ(Amount(), "50");
    EXPECT_EQ(Tile(0)->Amount(), 0.0f) << "no tokens at a rate of 0";

    // The 50 left from the first tile must be gone here, since a step of 0 could not count it
    // down. For the last tile, adding a step of -50 must not bring the amount below 0.
    for (int tile : {1, 2}) {
        Tap(*Tile(tile));
        Press("AddButton");
        Press("MinusButton");
        EXPECT_EQ(Amount(), "0") << "tile " << tile;
        EXPECT_EQ(Tile(tile)->Amount(), 0.0f);
    }
    // Preview is amount divided by rate, with 0 for a rate of 0 or less: 300 / 1000 = 0.3.
    EXPECT_EQ(ExchangeScreen::Preview(300, 0), 0.0f);
    EXPECT_EQ(ExchangeScreen::Preview(300, -2), 0.0f);
    EXPECT_EQ(ExchangeScreen::Preview(300, 1000), 0.3f);
}

// The amount is checked before the question is asked: at 0 the player gets the refusal, and after
// one step the confirmation, which Cancel leaves without a request.
TEST_F(ExchangeScreenTest, AnAmountOfZeroIsRefusedAndACancelledConfirmationSendsNothing) {
    OpenExchange({ExchangeTokenRecord("usdt", 1000, 100)});
    Press("ExchangeButton");
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kExchange), "Tips / Exchange amount can not be 0");
    TapScreenAlert(kExchange, "ConfirmButton");

    Press("AddButton");
    Press("ExchangeButton");
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kExchange), "Tips / Are you sure to exchange?");
    TapScreenAlert(kExchange, "CancelButton");
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_exchange"), 0) << "Cancel sends nothing";
}

TEST_F(ExchangeScreenTest, AnEmptyOrFailedListSelectsNothing) {
    Refuse("/api/v1/wallet/token_exchange_list", 1004, "The store is busy");
    OpenScreen(kExchange);
    EXPECT_EQ(Part(kExchange, "ExchangeTokenItems")->ChildCount(), 0);
    EXPECT_EQ(TextOf(kExchange, "ExchangeRule"), "");
    EXPECT_EQ(ScreenAlertText(kExchange), "no alert") << "the list is asked for without a host";
    // With no tile there is no step to add, so the amount stays at 0 and the exchange button leads
    // to the same refusal as an untouched amount.
    Press("AddButton");
    EXPECT_EQ(Amount(), "0");
    Press("ExchangeButton");
    RunSeconds(0.2);
    EXPECT_EQ(ScreenAlertText(kExchange), "Tips / Exchange amount can not be 0");
}

TEST_F(ExchangeScreenTest, TheTutorialsLastStageLiesOverTheFirstTileAndItsTapEndsTheTutorial) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    // With stage 15 marked as done, stage 16 is the next one due, and it needs a tile to lie over.
    Data::DataManager::Instance().SetTutorialDone(15);
    OpenExchange({ExchangeTokenRecord("usdt", 1000, 100), ExchangeTokenRecord("weth", 50000, 20)});
    RunSeconds(0.3);

    const auto highlight = ScreenRoot(kExchange)->Q("highlight");
    ASSERT_NE(highlight, nullptr) << "stage 16 once the tiles are there";
    // The highlight pulses about its centre.
    const Engine::UI::Point highlightCentre = Engine::UI::Centre(highlight->WorldBound());
    const Engine::UI::Point tileCentre = Engine::UI::Centre(Tile(0)->WorldBound());
    EXPECT_NEAR(highlightCentre.x, tileCentre.x, 0.5);
    EXPECT_NEAR(highlightCentre.y, tileCentre.y, 0.5);
    EXPECT_EQ(ScreenRoot(kExchange)->Q<Label>("message")->Text(), "Gold coins can be exchanged for USDT");

    Tap(*highlight);
    RunSeconds(0.3);
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 16);
    EXPECT_EQ(ScreenRoot(kExchange)->Q("highlight"), nullptr);
    EXPECT_TRUE(Tile(0)->IsActive()) << "the stage has no action of its own";
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_exchange"), 0);
}

// An empty list gives the stage nothing to lie over, so it is neither shown nor marked as done and
// remains due.
TEST_F(ExchangeScreenTest, WithoutTilesTheLastStageWaits) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    Data::DataManager::Instance().SetTutorialDone(15);
    OpenExchange(Json::array());
    RunSeconds(0.5);
    EXPECT_EQ(ScreenRoot(kExchange)->Q("highlight"), nullptr);
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 15);
}

}  // namespace
}  // namespace Torvane::UI
