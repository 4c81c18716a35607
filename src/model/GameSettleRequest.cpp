/*
 * Writes the settlement as JSON; ordered_json keeps the members in the order listed.
 */
#include "src/model/GameSettleRequest.h"

namespace Torvane::Model {

nlohmann::ordered_json GameSettleRequest::ToJson() const {
    // Starting from an array makes empty Tokens serialize as [], not null.
    auto tokens = nlohmann::ordered_json::array();
    for (const TokenSettle& token : Tokens) {
        tokens.push_back(token.ToJson());
    }
    return {{"coin", Coin}, {"game_log_id", GameLogID}, {"tokens", std::move(tokens)}};
}

}  // namespace Torvane::Model
