/*
 * Checks the way from a token or item symbol to its picture: a control turns the symbol into a
 * style class, and the style sheets turn that class into a background sprite. The tests look at
 * both ends, the class list and the computed sprite, for elements filled through
 * TemplateContainerUtils, read from a view or built in code. The last test compares the style
 * sheets and the dev server's settings with the sprite files on disk, so a new token or sprite
 * rule has to keep all three in step.
 */
#include "engine/ui/Label.h"
#include "engine/ui/StyleSheet.h"
#include "src/ui/custom_controls/AssetItem.h"
#include "src/ui/custom_controls/ExchangeTokenType.h"
#include "src/ui/custom_controls/SettleAssetItem.h"
#include "src/ui/custom_controls/TemplateContainerUtils.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

class IconControlsTest : public Testing::ClientUiTest {
protected:
    IconControlsTest() {
        // AddPage puts its object into the current scene, so the home scene has to be loaded
        // first.
        OpenHomePage();
        controls = AddPage("Controls", "Controls");
        ScenePanel().Refresh();
    }

    static std::string Text(const Element& parent, std::string_view name) { return parent.Q<Label>(name)->Text(); }
    // The sprite an element's background shows, after the style pass.
    std::string SpriteOf(const Element& element) {
        ScenePanel().Refresh();
        return element.GetComputedStyle().backgroundImage.sprite;
    }

    std::shared_ptr<TemplateContainer> controls;
};

TEST_F(IconControlsTest, IconAndAmountElementsTakeTheIconClassOfTheirSymbol) {
    struct Case {
        const char* symbol;
        std::vector<std::string> classes;
        const char* sprite;
    };
    // A token symbol goes into the class name as it stands, case included: "usdt" finds its
    // picture, while "USDT" gives child-img-token-USDT and ends at icon-token-unknown. "diamond"
    // and "member" get class names of another form, and an empty symbol adds no class at all.
    const std::vector<Case> cases = {
        {"diamond", {"price", "img-diamond"}, "icon-token-diamond"},
        {"member", {"price", "child-team-member-count"}, "icon-member"},
        {"usdt", {"price", "child-img-token-usdt"}, "icon-token-usdt"},
        {"USDT", {"price", "child-img-token-USDT"}, "icon-token-unknown"},
        {"", {"price"}, "icon-token-unknown"},
    };
    for (const auto& [symbol, classes, sprite] : cases) {
        // Each case takes a fresh copy of the view, because the whole class list is compared,
        // order included, and must hold only what this symbol added.
        auto price = AddPage(std::string("Price-") + symbol, "Controls")->Q("Price");
        TemplateContainerUtils::ChangeIconTokenValue(*price, symbol, "12.5", "per day");
        EXPECT_EQ(price->ClassList(), classes) << symbol;
        EXPECT_EQ(SpriteOf(*price->Q("", "value-icon")), sprite) << symbol;
        EXPECT_EQ(Text(*price, "DataValue"), "12.5");
        EXPECT_EQ(Text(*price, "unit"), "per day");
    }
}

TEST_F(IconControlsTest, AnItemWithoutAnAmountShowsItsFlagInstead) {
    auto price = controls->Q("Price");
    // The amount decides which of two children is visible: an empty one hides DataValue and shows
    // the flag, and "x3" below does the reverse. The class also differs from the token form, being
    // img-ticket without the child-img-token- prefix.
    TemplateContainerUtils::ChangeItemFunc(*price, "ticket", std::string());
    EXPECT_FALSE(Shown(*price->Q("DataValue")));
    EXPECT_TRUE(Shown(*price->Q("flag")));
    EXPECT_TRUE(price->ClassListContains("img-ticket"));

    auto other = AddPage("Other", "Controls")->Q("Price");
    TemplateContainerUtils::ChangeItemFunc(*other, "coin", "x3");
    EXPECT_EQ(Text(*other, "DataValue"), "x3");
    EXPECT_TRUE(Shown(*other->Q("DataValue")));
    EXPECT_FALSE(Shown(*other->Q("flag")));

    // An element without the expected children must make the call throw, not leave a half-filled
    // price behind unnoticed.
    auto missing = std::make_shared<Element>();
    missing->SetName("Bare");
    EXPECT_THROW(TemplateContainerUtils::ChangeIconTokenValue(*missing, "coin", "1", ""), std::runtime_error);
}

TEST_F(IconControlsTest, AssetItemsFromViewFilesTakeTheirAttributesOrTheDefaults) {
    const auto plain = controls->Q<AssetItem>("Plain");
    ASSERT_NE(plain, nullptr);
    // Without attributes the item falls back to the symbol btc and the amount 0. The class is set
    // even though no style rule gives it a picture, which is why the sprite below is the unknown
    // one.
    EXPECT_TRUE(plain->Q("AssetIcon")->ClassListContains("bg-img-token-btc"));
    EXPECT_EQ(Text(*plain, "AssetValue"), "0");
    EXPECT_EQ(SpriteOf(*plain->Q("AssetIcon")), "icon-token-unknown") << "btc has no picture of its own";

    const auto given = controls->Q<AssetItem>("Given");
    EXPECT_EQ(given->Symbol(), "usdt");
    EXPECT_EQ(Text(*given, "AssetValue"), "0.5");
    EXPECT_EQ(SpriteOf(*given->Q("AssetIcon")), "icon-token-usdt");

    const auto settled = controls->Q<SettleAssetItem>("Settled");
    ASSERT_NE(settled, nullptr);
    EXPECT_EQ(Text(*settled, "AssetValue"), "0.25");
    EXPECT_EQ(SpriteOf(*settled->Q("AssetIcon")), "icon-token-weth");

    const auto item = std::make_shared<AssetItem>("matic", 0.1234567f);
    // The amount is rounded to 0.123457, while 0.5 and 0.25 above appear without trailing zeros.
    EXPECT_EQ(Text(*item, "AssetValue"), "0.123457");
    item->SetIcon("usdt");
    // SetIcon adds the new symbol's class and leaves the earlier one, so both remain in the order
    // they were added. Which picture then shows is up to the style sheets.
    EXPECT_THAT(item->Q("AssetIcon")->ClassList(),
                ElementsAre("token-icon", "asset-item-icon", "bg-img-token-matic", "bg-img-token-usdt"));
}

TEST_F(IconControlsTest, ExchangeTilesShowTheirTokenAndLightUpWhenActive) {
    auto tile = std::make_shared<ExchangeTokenType>("usdt", 0.1f, "USDT", false);
    controls->Add(tile);
    EXPECT_EQ(tile->Symbol(), "usdt");
    EXPECT_TRUE(tile->Q("TokenExchange")->ClassListContains("child-img-token-usdt"));
    EXPECT_EQ(SpriteOf(*tile->Q("", "value-icon")), "icon-token-usdt");
    EXPECT_EQ(Text(*tile, "DataValue"), "0.1");
    EXPECT_EQ(Text(*tile, "unit"), "USDT");
    // This is a copy taken while the tile is idle; a reference would follow the later style pass
    // and make the comparison below meaningless.
    const auto idleBorder = tile->Q("TokenExchange")->GetComputedStyle().borderColor;

    tile->SetActive(true);
    // The class goes on the template instance, but the border that changes belongs to
    // TokenExchange inside it, so the new colour shows only after the refresh that follows.
    EXPECT_TRUE(tile->TemplateInstance()->ClassListContains(ExchangeTokenType::kActiveClass));
    ScenePanel().Refresh();
    EXPECT_NE(tile->Q("TokenExchange")->GetComputedStyle().borderColor, idleBorder);
    EXPECT_TRUE(LogContains("el Class list before: "));
    EXPECT_TRUE(LogContains("el Class list after: exchange-type-active"));
    tile->SetActive(false);
    EXPECT_FALSE(tile->TemplateInstance()->ClassListContains(ExchangeTokenType::kActiveClass));
}

// Every picture a shipped style sheet names is a sprite that exists, and every token the dev
// server hands out has one of its own.
TEST_F(IconControlsTest, TheStyleSheetsNameOnlySpritesThatExistAndCoverEveryServerToken) {
    const std::filesystem::path assets = TORVANE_ASSETS_DIR;
    std::vector<std::string> missing;
    for (const auto& file : std::filesystem::directory_iterator(assets / "ui" / "styles")) {
        // The library takes a sheet's name without its extension, so each file in the folder is
        // loaded by its stem.
        const auto sheet = library.LoadStyleSheet(file.path().stem().string());
        ASSERT_NE(sheet, nullptr) << file.path();
        for (const auto& rule : sheet->Rules()) {
            for (const auto& declaration : *rule.declarations) {
                // A declaration that holds another kind of value gives null here, and an image
                // without a sprite name is passed over. Any other name must match a .png in the
                // sprites folder exactly.
                const auto* image = std::get_if<BackgroundImage>(&declaration.value);
                if (image && !image->sprite.empty() &&
                    !std::filesystem::exists(assets / "sprites" / (image->sprite + ".png"))) {
                    // Misses are gathered with their file names, so one run reports all of them
                    // and not just the first.
                    missing.push_back(file.path().filename().string() + ": " + image->sprite);
                }
            }
        }
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
    // This has to follow the loop, since loading the sheets is what would write such errors to the
    // log.
    EXPECT_FALSE(LogContains(".css:")) << "every sheet reads without an error";

    const auto server = Json::parse(std::ifstream(assets / "devserver" / "settings.json"));
    for (const auto& symbol : server.at("support_tokens")) {
        const auto item = std::make_shared<AssetItem>(symbol.get<std::string>(), 1);
        // SpriteOf refreshes only the scene's panel, so the item must be on a page before its
        // sprite is read.
        controls->Add(item);
        // The expected name is built from the symbol, so a token that falls back to
        // icon-token-unknown fails here.
        EXPECT_EQ(SpriteOf(*item->Q("AssetIcon")), "icon-token-" + symbol.get<std::string>());
    }
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
