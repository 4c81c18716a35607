#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::DevServer {

class SettingsReader;

// The numbers of the token wallet, from the "wallet" object of the server's settings file: each
// token with its chain networks, its exchange from coins and its withdrawal options; the usdt a
// deposited ticket costs; and the payout simulator's timing.
class WalletRules {
public:
    // How an address of a network is written.
    enum class AddressForm {
        Hex,         // "0x" and 40 hex digits, an EIP-55 checksum when the letters are mixed case
        Base58Tron,  // Base58Check of 21 bytes with the version byte 0x41 (the T-addresses)
    };

    struct Network {
        std::string chainNet;  // the name requests send as "network"
        std::string name;
        std::string subSymbol;
        std::string block;
        AddressForm form = AddressForm::Hex;
        double fee = 0;            // taken from the payout on the chain, in the token
        double rechargeLimit = 0;  // the least deposit, in the token
        bool canRecharge = false;
        bool canWithdraw = false;
    };

    // A fixed amount of the token for a price in diamonds, `dayTimes` times a day.
    struct WithdrawOption {
        int id = 0;  // unique across tokens
        std::string symbol;
        std::int64_t units = 0;  // billionths of the token
        int diamond = 0;
        int dayTimes = 1;
        bool disabled = false;
    };

    struct Token {
        std::string symbol;
        int scale = 2;                   // decimals to show
        std::int64_t withdrawLimit = 0;  // billionths: the least balance that may withdraw at all
        double ticketExchangePrice = 0;
        double pledgeTicketEarning = 0;
        int exchangeRate = 1;  // coins per one token
        int exchangeStep = 1;  // an exchange is a whole number of these coins
        std::vector<Network> networks;

        const Network* FindNetwork(std::string_view chainNet) const;
        // The billionths of the token that `coins` buy: exact, as every step buys whole billionths.
        std::int64_t UnitsFor(std::int64_t coins) const;
    };

    // Pending until `handlingAfterSeconds`, Handling until `endedAfterSeconds`, then Success, or
    // Failed for every `failEvery`-th withdrawal of the server.
    struct Payout {
        int handlingAfterSeconds = 60;
        int endedAfterSeconds = 600;
        int failEvery = 5;
    };

    // Throws ServerSettingsError naming the member that is wrong.
    static WalletRules Read(const SettingsReader& reader);

    // Nothing for an unknown symbol or option.
    const Token* FindToken(std::string_view symbol) const;
    const WithdrawOption* FindOption(std::int64_t id) const;
    // The network of that name of any token; nothing for an unknown one.
    const Network* FindNetwork(std::string_view chainNet) const;

    std::vector<Token> tokens;
    std::vector<WithdrawOption> options;  // by id, in settings order
    int usdtTicketRate = 1;               // tickets one deposited usdt buys
    Payout payout;
};

}  // namespace Torvane::DevServer
