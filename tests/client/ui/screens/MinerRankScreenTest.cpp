/*
 * Opens the ranking screen against prepared rank pages and reads back the labels it draws. Rows
 * are built with known ranks, the page answers are installed before the screen opens, and
 * simulated time is then run so that replies arrive before the checks. The tests cover joining
 * pages, a refused page, pulling back to the first page and an empty ranking.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/MinerRankScreen.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;

class MinerRankScreenTest : public Testing::MinerScreenTest {
protected:
    // `count` rows whose server ranks start at `firstRank`.
    static Json RankPage(int firstRank, int count) {
        Json rows = Json::array();
        for (int rank = firstRank; rank < firstRank + count; ++rank) {
            // Diamonds fall as the rank grows, so rank 1 holds 999 and rank 25 holds 975.
            rows.push_back({{"diamonds", 1000 - rank},
                            {"rank", rank},
                            {"user",
                             {{"avatar", "https://dev.torvane.test/static/avatar-1.png"},
                              {"nickname", "Miner " + std::to_string(rank)},
                              {"id", rank}}}});
        }
        return rows;
    }
    void AnswerRankPages(std::vector<Json> pages) {
        // The handler owns the pages, because it answers requests long after this method has
        // returned.
        AnswerEach("/api/v1/miner/rank", [pages = std::move(pages)](const Json& sent) {
            const auto page = sent.at("page").get<std::size_t>();
            // Page numbers start at 1: with two pages, page 2 gets pages[1] and page 3 gets an
            // empty array.
            return EncryptedReply({{"rank", page <= pages.size() ? pages[page - 1] : Json::array()}});
        });
    }
    std::shared_ptr<MinerRankScreen> OpenRank() {
        EXPECT_TRUE(ScreenCatalog::Open("MinerRankScreen"));
        RunSeconds(0.5);
        return scenes.CurrentScene().Find("MinerRankScreen")->GetComponent<MinerRankScreen>();
    }
    std::vector<std::string> Column(std::string_view name) {
        std::vector<std::string> texts;
        for (const auto& label : ScreenRoot("MinerRankScreen")->Q("items-container")->Query<Label>(name)) {
            texts.push_back(label->Text());
        }
        return texts;
    }
};

TEST_F(MinerRankScreenTest, PagesJoinInServerOrderNumberedByTheirPlaceInTheList) {
    Json first = RankPage(1, 20);
    // The third row now carries rank 7 while standing in place 3, so the two numberings can be
    // told apart.
    first[2]["rank"] = 7;
    AnswerRankPages({first, RankPage(21, 5)});
    const auto screen = OpenRank();
    EXPECT_EQ(Column("Rank").at(2), "3") << "the place, not the server's rank";
    EXPECT_EQ(Column("Nickname").at(2), "Miner 3");
    // The first row's diamonds, 1000 - 1.
    EXPECT_EQ(ScreenRoot("MinerRankScreen")->Q("DiamondValue")->Q<Label>("DataValue")->Text(), "999");

    screen->LoadMore();
    RunSeconds(0.5);
    ASSERT_EQ(Column("Rank").size(), 25u);
    EXPECT_EQ(Column("Rank").back(), "25");
    EXPECT_EQ(Column("Nickname").back(), "Miner 25");
    EXPECT_EQ(Sent("/api/v1/miner/rank"), (Json{{"page", 2}, {"size", 20}}));

    // The next request would be for page 3. Its refusal must leave both the 25 rows and the
    // counter at 2.
    Refuse("/api/v1/miner/rank", 1004, "The store is busy");
    screen->LoadMore();
    RunSeconds(0.5);
    EXPECT_EQ(Column("Rank").size(), 25u) << "a failed page leaves the rows";
    EXPECT_EQ(screen->Page(), 2) << "and is asked for again";

    // The refusal is replaced before the pull, so that the reload of page 1 can succeed. Twenty
    // rows instead of 25 then show that the list was replaced and not extended.
    AnswerRankPages({RankPage(1, 20)});
    const auto list = ScreenRoot("MinerRankScreen")->Q<ScrollView>("dialog-scroll-view");
    list->BeginDrag();
    list->DragBy({0, 50});
    list->EndDrag();
    RunSeconds(0.5);
    EXPECT_EQ(Column("Rank").size(), 20u) << "a pull shows the first page again";
    EXPECT_EQ(screen->Page(), 1);
}

TEST_F(MinerRankScreenTest, AnEmptyRankingShowsOnlyThePlaceholder) {
    // With no pages at all, even page 1 lies beyond the end and gets an empty array.
    AnswerRankPages({});
    OpenRank();
    const auto items = ScreenRoot("MinerRankScreen")->Q("items-container");
    ASSERT_EQ(items->ChildCount(), 1);
    EXPECT_EQ(items->ChildAt(0)->Q<Label>()->Text(), "Nothing here yet");
}

}  // namespace
}  // namespace Torvane::UI
