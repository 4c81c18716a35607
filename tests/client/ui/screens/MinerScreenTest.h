#pragma once

#include "engine/ui/TemplateContainer.h"
#include "tests/client/ui/pages/PageTest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Testing {

// The miner screens as they ship, over the home page, against a game server that answers as the
// test says.
class MinerScreenTest : public PageTest {
protected:
    MinerScreenTest();

    // A card as the server sends it; the picture address is not served, so the picture stays unloaded.
    static Json CardRecord(int id, int quality, int level, int slot = 0, std::int64_t nextSettleAt = 0);
    // `count` cards with the ids from `firstId` on.
    static Json CardPage(int firstId, int count, int quality = 1);
    static Json CardsReply(const Json& cards) { return {{"cards", cards}}; }
    // Answers every card-list request with the cards of its page from `pages` (1-based), and an
    // empty page beyond them.
    void AnswerCardPages(std::vector<Json> pages);

    // The labels' texts of every card shown in the element `listName` of the screen.
    std::vector<std::string> CardLevels(std::string_view screen, std::string_view listName);
};

}  // namespace Torvane::Testing
