/*
 * Tests the gun shop on two levels: a table passes single guns to ShopGunItem::StateOf with a
 * fixed clock, and the fixture's tests tap through the opened screen against canned server
 * answers. An answer must be set before the step that requests it, and setting one again for the
 * same path changes what the next load receives. Requests, alerts and countdowns advance in
 * RunSeconds, so results are checked after it. Reloads are proved by comparing request counts
 * taken before and after an action.
 */
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "src/data/DataManager.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/shop/ShopScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/pages/PageTest.h"
#include "tests/support/GunRecord.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;
using Testing::PageTest;

using Json = Testing::ClientTest::Json;

// A gun for `price` diamonds, held until `expireAt`, in use when `equip` is not 0.
Json Gun(int id, int price, std::int64_t expireAt = 0, int equip = 0) {
    return Testing::GunRecord{
        .id = id, .name = "Gun " + std::to_string(id), .price = price, .expireAt = expireAt, .equip = equip}
        .ToJson();
}

Model::Equipment Equipment(const Json& gun) { return Model::Equipment(gun); }

TEST(ShopGunItemStateTest, EachGunShowsTheStateOfItsRowInTheTable) {
    // A fixed clock makes the seconds left exact: a gun held until now + 7200 must report 7200.
    constexpr std::int64_t now = 1'800'000'000;
    struct Case {
        const char* gun;
        int equip;
        std::int64_t expireAt;
        int price;
        // The expected values are, in order: in use, button caption, has to be bought, seconds
        // left to hold.
        ShopGunItem::State state;
    };
    // A gun with a price counts as held while expireAt is not below now: expireAt equal to now
    // still gives USE with 0 seconds left, and now - 1 gives BUY. A price of 0 needs no holding,
    // so expireAt 0 still gives USE. A gun in use that is held or free has no caption.
    const Case cases[] = {
        {"in use, held", 1, now + 60, 300, {true, "", false, 60}},
        {"in use, not held, for sale", 1, 0, 300, {true, "BUY", true, 0}},
        {"in use, free", 1, 0, 0, {true, "", false, 0}},
        {"not in use, held", 0, now + 7200, 300, {false, "USE", false, 7200}},
        {"not in use, held out, for sale", 0, now - 1, 300, {false, "BUY", true, 0}},
        {"not in use, free", 0, 0, 0, {false, "USE", false, 0}},
        {"held to this very second", 0, now, 300, {false, "USE", false, 0}},
        // Past 2038 the low 32 bits alone would read as a time long gone.
        {"held past 2038", 0, std::int64_t{1} << 32, 300, {false, "USE", false, (std::int64_t{1} << 32) - now}},
    };
    for (const Case& c : cases) {
        const auto gun = Equipment(Gun(3, c.price, c.expireAt, c.equip));
        EXPECT_EQ(ShopGunItem::StateOf(gun, now), c.state) << c.gun;
    }
}

class ShopScreenTest : public PageTest {
protected:
    ShopScreenTest() {
        // The token and the home page's answers have to be in place before OpenShop enters the
        // scene. The 500 is the diamond balance that the shop's title bar shows.
        StoreToken();
        AnswerHomeLoads(PlayerRecord(0, 500, 10));
    }

    // The home page with the shop opened over it, once both have their answers.
    void OpenShop(const Json& guns) {
        AnswerGuns(guns);
        Enter("HomeScene");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ScreenCatalog::Open("ShopScreen"));
        RunSeconds(1);
    }
    void AnswerGuns(const Json& guns) { Answer("/api/v1/game/equipment_shop", {{"equipments", guns}}); }
    // Gives null once the shop is closed, so Shop() and Card() may be used only while it is open.
    std::shared_ptr<Engine::GameObject> ShopObject() { return scenes.CurrentScene().Find("ShopScreen"); }
    std::shared_ptr<Element> Shop() { return ShopObject()->GetComponent<UIDocument>()->RootPointer(); }
    // Looks the card up at each call, so after a reload it gives what stands at that index then.
    std::shared_ptr<Element> Card(int index) { return Shop()->Q("group-container")->ChildAt(index); }
    static std::string Text(const Element& in, std::string_view name) { return in.Q<Label>(name)->Text(); }
    static std::int64_t Now() { return Utils::Utils::GetTimestamp(); }
};

TEST_F(ShopScreenTest, CardsShowPriceChipsDurationAndIconOfEachGun) {
    Json sale = Gun(5, 300);
    sale["damage"] = 5;
    sale["rate_percent"] = 10;
    sale["chest"] = 1;
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit in the duration text.
    sale["expire"] = 90061;
    Json free = Gun(1, 0);
    // A duration of 0 hides the duration element instead of showing an empty time.
    free["expire"] = 0;
    OpenShop({free, sale});

    EXPECT_EQ(Text(*Shop()->Q("DialogTitleBar"), "DataValue"), "500");
    ASSERT_EQ(Shop()->Q("group-container")->ChildCount(), 2);
    const auto card = Card(1);
    EXPECT_TRUE(card->ClassListContains("item-gun-pay"));
    EXPECT_TRUE(card->Q("GunIcon")->ClassListContains("item-gun-icon-5"));
    EXPECT_EQ(Text(*card, "GunName"), "Gun 5");
    EXPECT_EQ(Text(*card, "OpLabel"), "BUY");
    EXPECT_TRUE(card->Q("PricePanel")->ClassListContains("img-diamond"));
    EXPECT_EQ(Text(*card->Q("PricePanel"), "DataValue"), "300");
    EXPECT_EQ(Text(*card, "GunDuration"), "1day1hour1min1sec");
    EXPECT_FALSE(Shown(*card->Q("CountDownEl")));
    EXPECT_FALSE(Shown(*card->Q("UsingEl")));

    // Each chip becomes its last class plus its value, or plus "flag" when the value label is
    // hidden. A damage of 5 reads "img-icon-damage +5", and the chest, which has no number, reads
    // "img-icon-tokens flag". This relies on the icon class being the last one added to the chip.
    std::vector<std::string> chips;
    for (const auto& chip : card->Q("FunsPanel")->Children()) {
        const auto value = chip->Q<Label>("DataValue");
        chips.push_back(chip->ClassList().back() + (Shown(*value) ? " " + value->Text() : " flag"));
    }
    EXPECT_THAT(chips, ElementsAre("img-icon-tokens flag", "img-icon-damage +5", "img-icon-rate +10%"));

    const auto freeCard = Card(0);
    EXPECT_FALSE(freeCard->ClassListContains("item-gun-pay"));
    EXPECT_EQ(Text(*freeCard, "OpLabel"), "USE");
    EXPECT_FALSE(Shown(*freeCard->Q("PricePanel")));
    EXPECT_FALSE(Shown(*freeCard->Q("GunDurationEl")));
    EXPECT_EQ(freeCard->Q("FunsPanel")->ChildCount(), 0);
}

TEST_F(ShopScreenTest, OneConfirmationBuysOnceThenReloadsAndCloses) {
    OpenShop({Gun(1, 0, 0, 1), Gun(3, 300)});
    Answer("/api/v1/game/buy_equipment", {{"equipment_id", 3}});
    // Counted after the shop has opened, so that only the reload after the purchase adds to it.
    const int shopLoads = RequestCount("/api/v1/game/equipment_shop");

    Tap(*Card(1));
    ASSERT_NE(TopAlert(Shop().get()), nullptr);
    EXPECT_EQ(AlertText(Shop().get()), "TIPS / Are you sure to buy this equipment cost 300 diamonds?");
    // Cancelling must close the alert without a request, and leave the card able to ask again.
    TapAlert("CancelButton", Shop().get());
    RunSeconds(1);
    EXPECT_EQ(TopAlert(Shop().get()), nullptr);
    EXPECT_EQ(RequestCount("/api/v1/game/buy_equipment"), 0);

    Tap(*Card(1));
    RunSeconds(0.5);
    // Kept so that the later comparison proves the same alert is still open, not a second one like
    // it.
    const auto confirmation = TopAlert(Shop().get());
    TapAlert("ConfirmButton", Shop().get());
    // No time passes between these taps, so the purchase is still unanswered: neither a second
    // confirmation nor a cancel may have an effect.
    TapAlert("ConfirmButton", Shop().get());
    TapAlert("CancelButton", Shop().get());
    EXPECT_EQ(TopAlert(Shop().get()), confirmation) << "open until the server has answered";
    RunSeconds(1);
    EXPECT_EQ(RequestCount("/api/v1/game/buy_equipment"), 1) << "one tap, one purchase";
    EXPECT_EQ(Sent("/api/v1/game/buy_equipment"), (Json{{"equipment_id", 3}}));
    EXPECT_EQ(TopAlert(Shop().get()), nullptr);
    EXPECT_EQ(RequestCount("/api/v1/game/equipment_shop"), shopLoads + 1);
}

TEST_F(ShopScreenTest, AFailedPurchaseStillReloadsAndClosesItsConfirmation) {
    // Json::array spells out a list of one, since braces around a single object can be read as the
    // object itself.
    OpenShop(Json::array({Gun(3, 300)}));
    Refuse("/api/v1/game/buy_equipment", 3, "Diamonds are not enough");
    const int shopLoads = RequestCount("/api/v1/game/equipment_shop");
    Tap(*Card(0));
    RunSeconds(0.5);
    TapAlert("ConfirmButton", Shop().get());
    RunSeconds(1);
    EXPECT_EQ(AlertText(Shop().get()), "TIPS / Diamonds are not enough") << "only the server's refusal is left";
    EXPECT_EQ(RequestCount("/api/v1/game/equipment_shop"), shopLoads + 1);
}

TEST_F(ShopScreenTest, AHeldGunCountsDownAndItsEndReloadsTheShop) {
    // The holding ends in three seconds: the one-second run below sees it counting, and the
    // three-second run carries it past its end.
    OpenShop({Gun(1, 0, 0, 1), Gun(4, 120, Now() + 3)});
    const auto card = Card(1);
    EXPECT_EQ(Text(*card, "OpLabel"), "USE");
    EXPECT_TRUE(Shown(*card->Q("CountDownEl")));
    const std::string before = Text(*card, "CountDown");
    RunSeconds(1);
    EXPECT_NE(Text(*card, "CountDown"), before) << "it counts";
    const int shopLoads = RequestCount("/api/v1/game/equipment_shop");

    // Set before the countdown ends, because the end itself triggers the reload. The gun now comes
    // back expired and costs 120, hence BUY.
    AnswerGuns({Gun(1, 0, 0, 1), Gun(4, 120, Now() - 1)});
    RunSeconds(3);
    EXPECT_FALSE(Shown(*card->Q("CountDownEl")));
    EXPECT_EQ(RequestCount("/api/v1/game/equipment_shop"), shopLoads + 1);
    EXPECT_EQ(Text(*Card(1), "OpLabel"), "BUY") << "the reload shows the holding has ended";

    Answer("/api/v1/game/equipment_equip", {{"equip_id", 1}});
    // Card 0 is gun 1, the one with equip 1. The answer above is there only so that a wrongly sent
    // request would be counted rather than go unanswered.
    Tap(*Card(0));
    RunSeconds(1);
    EXPECT_EQ(RequestCount("/api/v1/game/equipment_equip"), 0) << "the gun in use takes no taps";
}

TEST_F(ShopScreenTest, AnEmptyListLeavesTheCardsShown) {
    OpenShop({Gun(1, 0, 0, 1), Gun(2, 0)});
    AnswerGuns(Json::array());
    // Loads again on the open screen, so the two cards of the first answer are there to be kept.
    ShopObject()->GetComponent<ShopScreen>()->LoadData();
    RunSeconds(1);
    EXPECT_EQ(Shop()->Q("group-container")->ChildCount(), 2);
}

TEST_F(ShopScreenTest, TutorialStageFiveEquipsGunTwoAndClosingTheShopShowsStageSix) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    // With four stages done the fifth is next; this must be set before the shop opens and looks
    // for its stage.
    Data::DataManager::Instance().SetTutorialDone(4);
    Answer("/api/v1/game/equipment_equip", {{"equip_id", 2}});
    OpenShop({Gun(1, 0, 0, 1), Gun(2, 0)});

    const auto highlight = Shop()->Q("highlight");
    ASSERT_NE(highlight, nullptr) << "stage 5 lies over the second card";
    // The tap goes to the highlight, not to the card under it, and must still equip gun 2 and mark
    // stage 5 as done.
    Tap(*highlight);
    RunSeconds(1);
    EXPECT_EQ(Sent("/api/v1/game/equipment_equip"), (Json{{"equipment_id", 2}}));
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 5);

    Tap(*Shop()->Q("goBack"));
    RunSeconds(1);
    EXPECT_EQ(ShopObject(), nullptr);
    EXPECT_NE(Find("highlight"), nullptr) << "stage 6 on the home page";
}

}  // namespace
}  // namespace Torvane::UI
