/*
 * Turns the wallet settings into checked tables of tokens, networks, withdrawal options and payout
 * times, and looks entries up in them. Read takes the tokens in order and, after each, checks what
 * spans tokens: symbols, the form of networks that share a name, and option ids. A wrong value
 * ends the reading through Refuse. The lookups return pointers into the vectors, valid only while
 * the rules live and those vectors stay unchanged.
 */
#include "server/wallet/WalletRules.h"

#include "server/SettingsReader.h"
#include "server/economy/MinerRules.h"
#include "server/economy/TokenBalances.h"

#include <algorithm>
#include <set>

namespace Torvane::DevServer {
namespace {

constexpr std::size_t kMaxNameBytes = 32;
// At this limit an amount is 1e18 billionths, against about 9.22e18 for the largest signed 64-bit
// number.
constexpr double kMostTokens = 1e9;  // keeps every amount's billionths well inside 64 bits

// The default maximum is the largest 32-bit value, so the cast to int loses nothing.
int Small(const SettingsReader& reader, std::string_view name, std::int64_t min, std::int64_t max = kInt32Max) {
    return static_cast<int>(reader.Whole(name, min, max));
}

std::string Name(const SettingsReader& reader, std::string_view name) {
    std::string text = reader.Text(name);
    // Counts bytes, so a non-ASCII character uses up more than one of the 32.
    if (text.size() > kMaxNameBytes) {
        reader.Refuse(name, "a text of at most 32 bytes");
    }
    return text;
}

std::int64_t Units(const SettingsReader& reader, std::string_view name, bool aboveZero) {
    const std::int64_t units =
        TokenBalances::UnitsOf(reader.Number(name, {.min = 0, .max = kMostTokens, .aboveMin = aboveZero}));
    // A positive number can still come to no units: 0.0000000001 is only a tenth of a billionth.
    if (aboveZero && units == 0) {
        reader.Refuse(name, "a number of at least one billionth");
    }
    return units;
}

WalletRules::AddressForm ReadForm(const SettingsReader& reader) {
    const std::string form = reader.Text("address_form");
    if (form == "hex") {
        return WalletRules::AddressForm::Hex;
    }
    if (form == "base58-tron") {
        return WalletRules::AddressForm::Base58Tron;
    }
    // No return follows, so this relies on Refuse throwing.
    reader.Refuse("address_form", "\"hex\" or \"base58-tron\"");
}

WalletRules::Network ReadNetwork(const SettingsReader& reader) {
    // Braced initializers run in order, so the first wrong member is the one reported. The fee and
    // the least deposit stay in whole tokens as doubles, unlike the withdrawal amounts, which are
    // billionths.
    return {.chainNet = Name(reader, "chain_net"),
            .name = reader.Text("name"),
            .subSymbol = reader.Text("sub_symbol"),
            .block = reader.Text("block"),
            .form = ReadForm(reader),
            .fee = reader.Number("fee", {.min = 0, .max = kMostTokens}),
            .rechargeLimit = reader.Number("recharge_limit", {.min = 0, .max = kMostTokens}),
            .canRecharge = reader.Whole("can_recharge", 0, 1) == 1,
            .canWithdraw = reader.Whole("can_withdraw", 0, 1) == 1};
}

WalletRules::Token ReadToken(const SettingsReader& reader) {
    WalletRules::Token token;
    token.symbol = Name(reader, "symbol");
    // Nine decimals are as fine as a billionth can show.
    token.scale = Small(reader, "scale", 0, 9);
    token.withdrawLimit = Units(reader, "withdraw_limit", false);
    token.ticketExchangePrice = reader.Number("ticket_exchange_price", {.min = 0, .max = kMostTokens});
    token.pledgeTicketEarning = reader.Number("pledge_ticket_earning", {.min = 0, .max = kMostTokens});
    // Lookups compare symbols exactly, so lower case alone leaves a single spelling for each.
    if (token.symbol.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
        reader.Refuse("symbol", "lower-case letters and digits");
    }
    const auto exchange = reader.Object("exchange");
    // Neither may reach a division or make a negative amount.
    token.exchangeRate = Small(exchange, "rate", 1);
    token.exchangeStep = Small(exchange, "step", 1);
    // Widened first, because the product exceeds an int from a step of 3 on. A step of 3 at rate
    // 3000 passes, buying 1,000,000 billionths; a step of 1 at rate 3 leaves a remainder and is
    // refused.
    if (static_cast<std::int64_t>(token.exchangeStep) * 1'000'000'000 % token.exchangeRate != 0) {
        exchange.Refuse("step", "a number of coins that buys whole billionths of the token at the rate");
    }
    for (const auto& network : reader.Objects("networks")) {
        token.networks.push_back(ReadNetwork(network));
    }
    return token;
}

}  // namespace

const WalletRules::Network* WalletRules::Token::FindNetwork(std::string_view chainNet) const {
    const auto found = std::ranges::find(networks, chainNet, &Network::chainNet);
    return found == networks.end() ? nullptr : &*found;
}

// Multiplying first keeps the result exact for whole steps: 250 coins at rate 1000 give
// 250,000,000, a quarter token. Other amounts round toward zero. The product fits 64 bits up to
// about 9.22 billion coins.
std::int64_t WalletRules::Token::UnitsFor(std::int64_t coins) const { return coins * 1'000'000'000 / exchangeRate; }

WalletRules WalletRules::Read(const SettingsReader& reader) {
    WalletRules rules;
    const auto tokens = reader.Objects("tokens");
    std::set<std::string> symbols;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        rules.tokens.push_back(ReadToken(tokens[i]));
        if (!symbols.insert(rules.tokens.back().symbol).second) {
            tokens[i].Refuse("symbol", "a symbol no other token has");
        }
        for (const Network& network : rules.tokens.back().networks) {
            // The token is already in the list, so a new name finds this very network, and a
            // repeated one finds its first use. Forms must agree because a withdrawal address is
            // saved per network name, not per token.
            const Network* same = rules.FindNetwork(network.chainNet);
            if (same != &network && same != nullptr && same->form != network.form) {
                tokens[i].Refuse("networks", "networks written in the same form wherever their name appears");
            }
        }
        const auto options = tokens[i].Objects("withdrawals");
        for (const auto& option : options) {
            const int id = Small(option, "id", 1);
            // Options of all tokens share one list, and each is added before the next is read, so
            // this also catches a repeat within one token.
            if (rules.FindOption(id) != nullptr) {
                option.Refuse("id", "an id no other withdrawal option has");
            }
            rules.options.push_back({.id = id,
                                     .symbol = rules.tokens.back().symbol,
                                     .units = Units(option, "amount", true),
                                     .diamond = Small(option, "diamond", 0),
                                     .dayTimes = Small(option, "day_times", 1, 1000),
                                     .disabled = option.Whole("disable", 0, 1) == 1});
        }
    }
    rules.usdtTicketRate = Small(reader, "usdt_ticket_rate", 1);
    const auto payout = reader.Object("payout");
    // Stopping a second short of the hour leaves at least one allowed value for the end time,
    // which must be later.
    rules.payout.handlingAfterSeconds = Small(payout, "handling_after_seconds", 0, MinerRules::kSecondsPerHour - 1);
    // Every withdrawal has ended within an hour.
    rules.payout.endedAfterSeconds =
        Small(payout, "ended_after_seconds", rules.payout.handlingAfterSeconds + 1, MinerRules::kSecondsPerHour);
    rules.payout.failEvery = Small(payout, "fail_every", 1);
    return rules;
}

const WalletRules::Token* WalletRules::FindToken(std::string_view symbol) const {
    const auto found = std::ranges::find(tokens, symbol, &Token::symbol);
    return found == tokens.end() ? nullptr : &*found;
}

const WalletRules::WithdrawOption* WalletRules::FindOption(std::int64_t id) const {
    // The stored id is widened to 64 bits instead of narrowing the one sought, so an id beyond int
    // matches nothing.
    const auto found =
        std::ranges::find(options, id, [](const WithdrawOption& option) -> std::int64_t { return option.id; });
    return found == options.end() ? nullptr : &*found;
}

// The first token with the name wins. Only the address form is checked to agree between tokens;
// take fees, limits and open flags from Token::FindNetwork.
const WalletRules::Network* WalletRules::FindNetwork(std::string_view chainNet) const {
    for (const Token& token : tokens) {
        if (const Network* network = token.FindNetwork(chainNet)) {
            return network;
        }
    }
    return nullptr;
}

}  // namespace Torvane::DevServer
