/*
 * Builds the wallet from JSON and finds a token in it by symbol.
 */
#include "src/model/PlayerWalletInfo.h"

#include <algorithm>

namespace Torvane::Model {

PlayerWalletInfo::PlayerWalletInfo(const Json& json)
    : TokenList(ReadRecordsOrEmpty<TokenInfo>(json, "token_list")), WithdrawTimes(ReadInt(json, "withdraw_times")) {}

const TokenInfo* PlayerWalletInfo::GetTokenInfo(std::string_view symbol) const {
    // Symbol is tested before it is dereferenced, so a token without one never matches, not even
    // an empty `symbol`.
    const auto found =
        std::ranges::find_if(TokenList, [&](const TokenInfo& token) { return token.Symbol && *token.Symbol == symbol; });
    // The pointer leads into TokenList, so it holds only while the wallet lives and the list is
    // unchanged.
    return found == TokenList.end() ? nullptr : &*found;
}

}  // namespace Torvane::Model
