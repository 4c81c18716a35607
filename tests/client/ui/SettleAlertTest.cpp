/*
 * Checks the dialog that shows what a game earned. Each test passes a SettleAlertData to
 * ShowSettleAlert, which adds the dialog to the home page held by the fixture, and then reads its
 * labels, token items and button states. Taps reach the callbacks given in the data, and the
 * dialog stays on its page until someone calls Close.
 */
#include "engine/ui/Label.h"
#include "src/ui/custom_controls/SettleAlert.h"
#include "src/ui/custom_controls/SettleAssetItem.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

class SettleAlertTest : public Testing::ClientUiTest {
protected:
    SettleAlertTest() : page(OpenHomePage()) {}

    std::shared_ptr<TemplateContainer> page;
};

TEST_F(SettleAlertTest, ShowsTheCoinsAndOneItemPerTokenInCollectionOrder) {
    auto alert = SettleAlert::ShowSettleAlert(
        page, SettleAlertData{.Coin = 120,
                              .Tokens = {{"wbtc", 0.0000001f}, {"usdt", 0.5f}, {"matic", 1.25f}, {"weth", 2.0f}},
                              .ShowWatchButton = true});

    EXPECT_EQ(alert->Parent(), page.get());
    EXPECT_EQ(alert->Q<Label>("CoinValue")->Text(), "120");
    const auto items = alert->Q("TokenArea")->Children();
    // Kept as a list of pairs in child order, so the comparison fails on a wrong order as well as
    // on a wrong symbol or amount.
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& child : items) {
        auto item = std::dynamic_pointer_cast<SettleAssetItem>(child);
        // A child of another type makes the cast null, and the test has to stop here before it is
        // dereferenced.
        ASSERT_NE(item, nullptr);
        // The icon's class is built from the symbol: "weth" needs bg-img-token-weth.
        EXPECT_TRUE(item->Q("AssetIcon")->ClassListContains("bg-img-token-" + item->Symbol()));
        shown.emplace_back(item->Symbol(), item->Q<Label>("AssetValue")->Text());
    }
    // Amounts lose their trailing zeros, so 2.0 reads "2", and 0.0000001 is too small for the
    // shown decimals and reads "0".
    EXPECT_THAT(shown, ::testing::ElementsAre(std::pair{"wbtc", "0"}, std::pair{"usdt", "0.5"},
                                              std::pair{"matic", "1.25"}, std::pair{"weth", "2"}));
    EXPECT_TRUE(Shown(*alert->Q("WatchButton")));
    EXPECT_TRUE(alert->Q("Frame")->ClassListContains("frame-scale-enter"));
}

TEST_F(SettleAlertTest, AGameWithoutTokensHidesTheTokenArea) {
    // Tokens is left out and so empty. Zero coins are still shown as a number, while the empty
    // token area is hidden.
    auto alert = SettleAlert::ShowSettleAlert(page, SettleAlertData{.Coin = 0, .ShowWatchButton = true});
    EXPECT_EQ(alert->Q<Label>("CoinValue")->Text(), "0");
    EXPECT_FALSE(Shown(*alert->Q("TokenArea")));
}

TEST_F(SettleAlertTest, TheButtonsCallTheirCallbacksEveryTimeAndNeverClose) {
    int watched = 0;
    // Keeps the address each call was given, which proves that the callback receives the very
    // dialog that was tapped.
    std::vector<SettleAlert*> okays;
    auto alert = SettleAlert::ShowSettleAlert(
        page, SettleAlertData{.Coin = 5,
                              .ShowWatchButton = true,
                              .WatchCallback = [&](SettleAlert&) { ++watched; },
                              .OkCallback = [&](SettleAlert& dialog) { okays.push_back(&dialog); }});

    Tap(*alert->Q("SettleOK"));
    // Neither callback closes the dialog, so a second tap has to reach OkCallback again.
    Tap(*alert->Q("SettleOK"));
    Tap(*alert->Q("WatchButton"));

    EXPECT_EQ(okays, (std::vector<SettleAlert*>{alert.get(), alert.get()}));
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(alert->Parent(), page.get());
    alert->Close();
    EXPECT_EQ(alert->Parent(), nullptr);
}

TEST_F(SettleAlertTest, WithoutTheWatchButtonOkStillWorks) {
    int okays = 0;
    auto alert = SettleAlert::ShowSettleAlert(page, SettleAlertData{.Coin = 5, .OkCallback = [&](SettleAlert& dialog) {
                                                                        ++okays;
                                                                        // The dialog is closed from inside its own tap; the
                                                                        // test's pointer keeps it alive for the checks that
                                                                        // follow.
                                                                        dialog.Close();
                                                                    }});
    EXPECT_FALSE(Shown(*alert->Q("WatchButton")));
    Tap(*alert->Q("SettleOK"));
    EXPECT_EQ(okays, 1);
    EXPECT_EQ(alert->Parent(), nullptr);
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
