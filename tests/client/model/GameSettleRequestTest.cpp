/*
 * Fills a settlement request, serialises it and compares the exact text, so member order, number
 * formatting and the compact layout are all fixed by the expectation.
 */
#include "src/model/GameSettleRequest.h"

#include <gtest/gtest.h>

namespace Torvane::Model {
namespace {

TEST(GameSettleRequestTest, MembersComeInTheServersOrderAndLogIdsBeyondDoublePrecisionStayExact) {
    // 2^53 + 1: a value a double would round.
    GameSettleRequest request{.GameLogID = 9'007'199'254'740'993,
                              .Coin = 4'000'000'000,
                              .Tokens = {{.Symbol = "usdt", .Balance = 0.25}, {.Symbol = "weth", .Balance = 1e-6}}};

    EXPECT_EQ(request.ToJson().dump(),
              R"({"coin":4000000000,"game_log_id":9007199254740993,)"
              R"("tokens":[{"symbol":"usdt","balance":0.25},{"symbol":"weth","balance":1e-06}]})");

    // Without tokens the member is still written, as an empty array rather than null or nothing at
    // all.
    request.Tokens.clear();
    EXPECT_EQ(request.ToJson().dump(), R"({"coin":4000000000,"game_log_id":9007199254740993,"tokens":[]})");
}

}  // namespace
}  // namespace Torvane::Model
