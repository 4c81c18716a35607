/*
 * Prepares the state the miner screen tests start from and builds the card data they serve. The
 * constructor enters the home scene with a stored token, card records are combined into pages, and
 * the page handler picks one by the number in the request.
 */
#include "tests/client/ui/screens/MinerScreenTest.h"

#include "engine/ui/Label.h"

namespace Torvane::Testing {

using namespace Engine::UI;

// The token and the home answers are set before the scene is entered, since entering it starts the
// home page's loads.
MinerScreenTest::MinerScreenTest() {
    StoreToken();
    AnswerHomeLoads(PlayerRecord(0, 60, 10));
    Enter("HomeScene");
}

ClientTest::Json MinerScreenTest::CardRecord(int id, int quality, int level, int slot, std::int64_t nextSettleAt) {
    // Harvest follows from quality and level: quality 3 at level 2 gives 32. The card_id repeats
    // the quality, while id is what tells the cards apart.
    return {{"card_id", quality},
            {"durability", 80},
            {"harvest", 10 * quality + level},
            {"id", id},
            {"image", "https://dev.torvane.test/static/card-picture-1.png"},
            {"level", level},
            {"next_settle_at", nextSettleAt},
            {"quality", quality},
            {"slot", slot}};
}

ClientTest::Json MinerScreenTest::CardPage(int firstId, int count, int quality) {
    Json cards = Json::array();
    // The end is exclusive: firstId 10 with count 4 gives the ids 10 to 13.
    for (int id = firstId; id < firstId + count; ++id) {
        cards.push_back(CardRecord(id, quality, 1));
    }
    return cards;
}

void MinerScreenTest::AnswerCardPages(std::vector<Json> pages) {
    AnswerEach("/api/v1/miner/cards", [pages = std::move(pages)](const Json& sent) {
        const auto page = sent.at("page").get<std::size_t>();
        // Pages count from 1, so page 1 reads pages[0].
        return EncryptedReply(CardsReply(page <= pages.size() ? pages[page - 1] : Json::array()));
    });
}

std::vector<std::string> MinerScreenTest::CardLevels(std::string_view screen, std::string_view listName) {
    std::vector<std::string> levels;
    for (const auto& label : ScreenRoot(screen)->Q(listName)->Query<Label>("cardName")) {
        levels.push_back(label->Text());
    }
    return levels;
}

}  // namespace Torvane::Testing
