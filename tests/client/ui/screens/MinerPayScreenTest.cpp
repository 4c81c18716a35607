/*
 * These tests check the page that shows a deposit address for a token: its chain selector, its
 * address text, its QR code and the copy button. The fixture queues the miner's tickets and a map
 * from token to chains, and a test opens the page, changes the chain or pulls the list, then reads
 * the page back. The code is not compared pixel by pixel but decoded by a real scanner library, so
 * it has to be readable and hold the right text.
 */
#include "engine/core/Picture.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/wallet/MinerPayScreen.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>
#include <zbar.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

constexpr std::string_view kPay = "MinerPayScreen";
constexpr std::string_view kTron = "TJRabPrwbZy45sbavfcjinPJC18kjpRTv8";
constexpr std::string_view kEthereum = "0x52908400098527886E0F7030069857D2E4169EE7";

// What a scanner reads from the picture: the texts of the QR codes it finds.
std::vector<std::string> Scan(const Engine::Picture& picture) {
    // One byte per pixel, while the picture holds four, which is why the loop below steps through
    // it by `i * 4`.
    std::vector<unsigned char> grey(static_cast<std::size_t>(picture.width * picture.height));
    for (std::size_t i = 0; i < grey.size(); ++i) {
        grey[i] = picture.rgba[i * 4];  // black on white: any channel is the brightness
    }
    zbar::ImageScanner scanner;
    // The order matters: the first call turns off every kind of code and the second turns QR back
    // on, so a stray barcode match cannot add a text.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // `Y800` is the format name for plain 8-bit grey. The image refers to the bytes of `grey` and
    // does not own them.
    zbar::Image image(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), "Y800", grey.data(),
                      grey.size());
    scanner.scan(image);
    std::vector<std::string> texts;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        texts.push_back(symbol->get_data());
    }
    // Takes the borrowed buffer away from the image before `grey` is destroyed at the end of the
    // function.
    image.set_data(nullptr, 0);
    return texts;
}

class MinerPayScreenTest : public Testing::WalletScreensTest {
protected:
    static Json Miner(int tickets) {
        return {{"capacity", 3}, {"diamonds", 0}, {"income", 0}, {"slots", 3}, {"ticket", tickets}};
    }
    // `usdt` has two chains and `weth` only one, so tests can tell whose chains are offered. The
    // rate of 7 is the number the page shows beside the token.
    MinerPayScreenTest() {
        Answer("/api/v1/miner/info", Miner(420));
        Answer("/api/v1/wallet/recharge_address_map",
               {{"usdt_ticket_rate", 7},
                {"recharge_address_map",
                 {{"usdt",
                   {{{"address", kTron}, {"chain_net", "TRC20"}, {"name", "Tron"}},
                    {{"address", kEthereum}, {"chain_net", "ERC20"}, {"name", "Ethereum"}}}},
                  {"weth", {{{"address", kEthereum}, {"chain_net", "ERC20"}, {"name", "Ethereum"}}}}}}});
    }
    std::shared_ptr<DropdownField> Chains() { return ScreenRoot(kPay)->Q<DropdownField>("ChainSelector"); }
    // Gives an empty picture with width 0 if the element has no background style, the style is of
    // another kind, or no picture is set. Tests can therefore check for a missing code without
    // handling null.
    Engine::Picture Code() {
        const auto* value = Part(kPay, "QRcode")->Style().Find(Engine::UI::StyleProperty::BackgroundImage);
        const auto* image = value ? std::get_if<Engine::UI::BackgroundImage>(value) : nullptr;
        return image && image->picture ? *image->picture : Engine::Picture{};
    }
};

TEST_F(MinerPayScreenTest, TheFirstChainsAddressIsShownAsTextAndAsACodeAScannerReads) {
    OpenScreen(kPay);
    EXPECT_EQ(Part(kPay, "TokenBalanceEl")->Q<Label>("DataValue")->Text(), "7");
    EXPECT_THAT(Chains()->Choices(), ElementsAre("TRC20", "ERC20"));
    EXPECT_EQ(Chains()->Value(), "TRC20");
    EXPECT_EQ(TextOf(kPay, "AddressLabel"), kTron);
    const Engine::Picture code = Code();
    EXPECT_EQ(code.width, MinerPayScreen::kQrSize);
    EXPECT_EQ(code.height, MinerPayScreen::kQrSize);
    EXPECT_THAT(Scan(code), ElementsAre(std::string(kTron)));

    // No time is run after the change, so the code has to be drawn anew within `SetValue`.
    Chains()->SetValue("ERC20");
    EXPECT_THAT(Scan(Code()), ElementsAre(std::string(kEthereum)));
    Tap(*Part(kPay, "ChangeBtn"));
    RunSeconds(0.2);
    EXPECT_EQ(clipboard.LastCopiedText(), kEthereum);
    EXPECT_EQ(ScreenAlertText(kPay), "TIPS / Copy Address Success!");
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

TEST_F(MinerPayScreenTest, APullReloadsTicketsAndAddressesWithoutDoublingTheChains) {
    OpenScreen(kPay);
    // Moves away from the first chain, so that the return to `TRC20` after the reload can be seen.
    Chains()->SetValue("ERC20");
    Answer("/api/v1/miner/info", Miner(425));
    const auto list = ScreenRoot(kPay)->Q<ScrollView>("dialog-scroll-view");
    // A drag downwards by 50 and a release make the pull that reloads the page. One load from
    // opening and one from the pull give the count of 2.
    list->BeginDrag();
    list->DragBy({0, 50});
    list->EndDrag();
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/wallet/recharge_address_map"), 2);
    EXPECT_THAT(Chains()->Choices(), ElementsAre("TRC20", "ERC20"));
    EXPECT_EQ(Chains()->Value(), "TRC20") << "back to the first chain";
    EXPECT_EQ(TextOf(kPay, "AddressLabel"), kTron);
    EXPECT_EQ(Part(kPay, "DialogTitleBar")->Q<Label>("DataValue")->Text(), "425");
}

TEST_F(MinerPayScreenTest, AnotherTokenHidesTheRateAndOffersItsOwnChains) {
    const auto screen = ScreenOpener::Open<MinerPayScreen>(std::string(kPay));
    // The symbol is set after `Open` but before any time runs, so the page's loading already sees
    // it.
    screen->Symbol = "weth";
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(*Part(kPay, "ExchangeRateEl")));
    EXPECT_THAT(Chains()->Choices(), ElementsAre("ERC20"));
    EXPECT_EQ(screen->Address(), kEthereum);
}

TEST_F(MinerPayScreenTest, CopyingBeforeAnAddressIsShownCopiesNothingAndSaysSo) {
    // The reply succeeds but has no chains for any token, so the page loads normally and still has
    // nothing to show.
    Answer("/api/v1/wallet/recharge_address_map", {{"usdt_ticket_rate", 7}, {"recharge_address_map", Json::object()}});
    // Known text in the clipboard beforehand shows that the tap leaves it alone, rather than
    // overwriting it with an empty address.
    clipboard.SetText("what the player copied before");
    OpenScreen(kPay);
    EXPECT_TRUE(Chains()->Choices().empty());
    EXPECT_EQ(Code().width, 0) << "no code without an address";
    Tap(*Part(kPay, "ChangeBtn"));
    RunSeconds(0.2);
    EXPECT_EQ(clipboard.GetText(), "what the player copied before");
    EXPECT_EQ(ScreenAlertText(kPay), "TIPS / No address to copy yet");
}

}  // namespace
}  // namespace Torvane::UI
