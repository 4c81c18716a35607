/*
 * These tests check the two card views of the miner, the large card and the selectable list item,
 * apart from the screens that use them. Each test makes fresh elements from a template, hangs them
 * on an otherwise idle host screen and calls the static `Show` of the view to fill them. The host
 * matters beyond layout, as countdowns run on it and stop when it closes. `Show` returns an object
 * on which a test sets its callbacks, and the results are read from the style classes and label
 * texts.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ViewLibrary.h"
#include "src/model/MinerCard.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/MindCardBig.h"
#include "src/ui/screens/miner/MindCardSelect.h"
#include "src/utils/Utils.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

#include <optional>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

// A screen that only hosts the cards of a test: it runs their countdowns and picture loads.
class CardHost : public ScreenFrame {};

class MinerCardViewsTest : public Testing::MinerScreenTest {
protected:
    // Opens the host in the constructor, so it is ready before a test's first `Item` call.
    MinerCardViewsTest() {
        // The card selection's view, with the card grid's style sheet, for a host that loads nothing.
        host = ScreenOpener::Open<CardHost>("CardSelectScreen");
        RunSeconds(0.1);
    }

    // A fresh list item of the template, shown on the host screen.
    std::shared_ptr<Element> Item(std::string_view templateKey) {
        auto item = views.LoadTemplate(templateKey)->Instantiate();
        // The item joins the host's live tree, which gives it the styles that `Shown` depends on
        // and a place where it can be tapped.
        host->Root()->Q("MinerCardList")->Add(item);
        return item;
    }
    static Model::MinerCard Card(const Json& record) { return Model::MinerCard(record); }
    static std::string Text(const Element& card, std::string_view name) { return card.Q<Label>(name)->Text(); }
    // Returns every class with the quality prefix instead of the first, so a class left behind by
    // an earlier card shows up as an extra entry.
    static std::vector<std::string> QualityClasses(const Element& card) {
        std::vector<std::string> found;
        for (const auto& name : card.ClassList()) {
            if (name.starts_with("card-type-")) {
                found.push_back(name);
            }
        }
        return found;
    }

    std::shared_ptr<CardHost> host;
};

TEST_F(MinerCardViewsTest, ACardShowsItsQualityLevelHarvestAndDurabilityOverWhateverTheElementShowedBefore) {
    // One row of the table: `before` is drawn first if present, then `card` over it, where an
    // empty `card` means that `Show` gets a null pointer. The remaining fields are the expected
    // result.
    struct Case {
        const char* what;
        std::optional<Json> before;
        std::optional<Json> card;
        bool showUsing;
        std::vector<std::string> qualityClasses;
        bool usingMark;
        const char* level;
        const char* harvest;
    };
    // The harvest is set by hand to 12, so the `+12` in the first row proves that the text comes
    // from this field.
    Json rare = CardRecord(1, 2, 3);
    rare["harvest"] = 12;
    // The last argument mounts the card in slot 2. A record with slot 0, as in the last row,
    // counts as unmounted and gets no mark even when it is asked for.
    Json epicInSlot2 = CardRecord(2, 3, 5, 2);
    // The second row is the least obvious: drawing no card over an epic one swaps the class to
    // `card-type-0` but leaves the old `Level 5` and `+35` in the labels. That goes unseen because
    // the name label is hidden.
    const Case cases[] = {
        {"a rare card", std::nullopt, rare, true, {"card-type-2"}, false, "Level 3", "+12"},
        {"no card over an epic one keeps its texts",
         epicInSlot2,
         std::nullopt,
         false,
         {"card-type-0"},
         false,
         "Level 5",
         "+35"},
        {"a rough card over an epic one",
         epicInSlot2,
         CardRecord(3, 1, 2),
         false,
         {"card-type-1"},
         false,
         "Level 2",
         "+12"},
        {"a mounted card where the mark is asked for",
         std::nullopt,
         epicInSlot2,
         true,
         {"card-type-3"},
         true,
         "Level 5",
         "+35"},
        {"a mounted card where it is not", std::nullopt, epicInSlot2, false, {"card-type-3"}, false, "Level 5", "+35"},
        {"an unmounted card never",
         std::nullopt,
         CardRecord(4, 1, 1, 0),
         true,
         {"card-type-1"},
         false,
         "Level 1",
         "+11"},
    };
    for (const Case& c : cases) {
        const auto card = Item("MindCard1Of3")->Q("MindCardBig");
        if (c.before) {
            const auto before = Card(*c.before);
            MindCardBig::Show(card, *host, &before, false, false);
        }
        // The optional keeps the card alive for the whole pass, as `Show` takes a pointer and the
        // checks follow it.
        const std::optional<Model::MinerCard> shown = c.card ? std::optional(Card(*c.card)) : std::nullopt;
        MindCardBig::Show(card, *host, shown ? &*shown : nullptr, c.showUsing, false);

        EXPECT_EQ(QualityClasses(*card), c.qualityClasses) << c.what;
        EXPECT_EQ(card->ClassListContains("using"), c.usingMark) << c.what;
        // The name is visible for a real card and hidden for `card-type-0`, although its text is
        // still there and compared below.
        EXPECT_EQ(Shown(*card->Q("cardName")), c.qualityClasses[0] != "card-type-0") << c.what;
        EXPECT_EQ(Text(*card, "cardName"), c.level) << c.what;
        EXPECT_EQ(Text(*card, "cardHarvest"), c.harvest) << c.what;
        EXPECT_EQ(Text(*card, "cardHarvestUnion"), "/hour") << c.what;
        EXPECT_EQ(Text(*card, "cardDurability"), "Durability") << c.what;
        EXPECT_EQ(Text(*card, "cardDurabilityUnion"), "80") << c.what;
    }
}

TEST_F(MinerCardViewsTest, TheSettleCountdownShowsTheTimeLeftAtOnceChangesEverySecondAndEndsAtZero) {
    const auto now = Utils::Utils::GetTimestamp();
    const auto inAnHour = Item("MindCard1Of3")->Q("MindCardBig");
    const auto inADay = Item("MindCard1Of3")->Q("MindCardBig");
    const auto soon = Item("MindCard1Of3")->Q("MindCardBig");
    const auto past = Item("MindCard1Of3")->Q("MindCardBig");
    // The times are chosen for their formats: 3725 seconds are 1 hour, 2 minutes and 5 seconds,
    // and 90000 seconds are one day and one hour. The other two cards cover an end within the test
    // and one already past.
    const auto hour = Card(CardRecord(1, 1, 1, 1, now + 3725));
    const auto day = Card(CardRecord(2, 1, 1, 2, now + 90000));
    const auto twoSeconds = Card(CardRecord(3, 1, 1, 3, now + 2));
    const auto settled = Card(CardRecord(4, 1, 1, 4, now - 5));
    MindCardBig::Show(inAnHour, *host, &hour, false, true);
    MindCardBig::Show(inADay, *host, &day, false, true);
    int ends = 0;
    // The callback is attached to the object `Show` returns, after the countdown has started, and
    // still hears the end two seconds later.
    MindCardBig::Show(soon, *host, &twoSeconds, false, true)->CountDownEnd = [&] { ++ends; };
    MindCardBig::Show(past, *host, &settled, false, true);

    EXPECT_TRUE(inAnHour->ClassListContains("timing"));
    EXPECT_TRUE(Shown(*inAnHour->Q("CountDown")));
    EXPECT_EQ(Text(*inAnHour, "CountDown"), "01:02:05") << "the time left as soon as the card is drawn";
    RunSeconds(0.9);
    EXPECT_EQ(Text(*inAnHour, "CountDown"), "01:02:05") << "unchanged until the first second";
    // Together with the 0.9 seconds before, 1.1 seconds have passed, so exactly one step has been
    // taken. The day card falls from 1d 01:00:00 to 1d 00:59:59.
    RunSeconds(0.2);
    EXPECT_EQ(Text(*inAnHour, "CountDown"), "01:02:04");
    EXPECT_EQ(Text(*inADay, "CountDown"), "1d 00:59:59");
    EXPECT_EQ(Text(*soon, "CountDown"), "00:01") << "minutes and seconds under an hour";
    RunSeconds(1);
    EXPECT_EQ(Text(*inAnHour, "CountDown"), "01:02:03");
    // Zero is written with hours, unlike the 00:01 a second before, which had only minutes and
    // seconds.
    EXPECT_EQ(Text(*soon, "CountDown"), "00:00:00");
    EXPECT_EQ(ends, 1);
    // Two more seconds past zero make sure that the end is reported once and not again on later
    // steps.
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(past->ClassListContains("timing"));
    EXPECT_EQ(Text(*past, "CountDown"), "00:00:00") << "a settlement in the past is due now";

    // Without the mark asked for, nothing counts.
    const auto listed = Item("MindCard1Of3")->Q("MindCardBig");
    // The last two flags are swapped here: the in-use mark is asked for and the countdown is not,
    // so the label keeps the template's dashes.
    MindCardBig::Show(listed, *host, &hour, true, false);
    RunSeconds(1.5);
    EXPECT_FALSE(listed->ClassListContains("timing"));
    EXPECT_EQ(Text(*listed, "CountDown"), "--:--:--");
}

TEST_F(MinerCardViewsTest, ACountdownStopsWhenItsDrawingIsCancelledOrItsScreenCloses) {
    const auto now = Utils::Utils::GetTimestamp();
    const auto redrawn = Item("MindCard1Of3")->Q("MindCardBig");
    const auto closing = Item("MindCard1Of3")->Q("MindCardBig");
    const auto card = Card(CardRecord(1, 1, 1, 1, now + 100));
    // One card gets a cancel token and the other does not, so cancelling has to stop the first and
    // leave the second running.
    Engine::CancelSource drawing;
    MindCardBig::Show(redrawn, *host, &card, false, true, drawing.Token());
    MindCardBig::Show(closing, *host, &card, false, true);
    RunSeconds(1.1);
    // One step has passed of 100 seconds, and the 99 left read 01:39.
    EXPECT_EQ(Text(*redrawn, "CountDown"), "01:39");

    drawing.Cancel();
    RunSeconds(1);
    EXPECT_EQ(Text(*redrawn, "CountDown"), "01:39");
    EXPECT_EQ(Text(*closing, "CountDown"), "01:38");
    // Closing the host is the second way to stop a countdown. The element can still be read
    // afterwards because the test holds a shared pointer to it.
    host->Close();
    RunSeconds(1);
    EXPECT_EQ(Text(*closing, "CountDown"), "01:38");
}

TEST_F(MinerCardViewsTest, MultiSelectItemsBecomeSelectedOnceAndSingleSelectItemsPickOnEveryTap) {
    const auto card = Card(CardRecord(7, 2, 4, 1));
    std::vector<int> picked;
    // Collects the IDs from all three items in one list, so the later checks also count the picks
    // made before them.
    const auto pick = [&](const Model::MinerCard& c) { picked.push_back(c.ID); };

    const auto preselected = Item("MindCardSelect");
    // The last two flags choose multi-select and whether the item starts out selected.
    MindCardSelect::Show(preselected, *host, card, true, true)->OnSelect = pick;
    const auto unselected = Item("MindCardSelect");
    MindCardSelect::Show(unselected, *host, card, true, false)->OnSelect = pick;
    const auto single = Item("MindCardSelect");
    MindCardSelect::Show(single, *host, card, false, false)->OnSelect = pick;

    EXPECT_TRUE(unselected->Q("MindCardBig")->ClassListContains("using")) << "the items show the in-use mark";
    EXPECT_TRUE(preselected->ClassListContains("select-1"));
    Tap(*preselected);
    EXPECT_THAT(picked, ::testing::IsEmpty()) << "a selected item ignores taps";

    EXPECT_FALSE(unselected->ClassListContains("select-1"));
    Tap(*unselected);
    // The second tap falls on an item that the first one has selected, so it adds nothing and the
    // list holds a single 7.
    Tap(*unselected);
    EXPECT_THAT(picked, ElementsAre(7));
    EXPECT_TRUE(unselected->ClassListContains("select-1"));

    EXPECT_TRUE(single->ClassListContains("no-select"));
    Tap(*single);
    Tap(*single);
    // The first 7 is from the multi-select item and the other two are from the two taps here. The
    // item never takes the selected class, which is why it keeps answering.
    EXPECT_THAT(picked, ElementsAre(7, 7, 7));
    EXPECT_FALSE(single->ClassListContains("select-1"));
}

}  // namespace
}  // namespace Torvane::UI
