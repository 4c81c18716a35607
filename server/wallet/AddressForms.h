#pragma once

#include "server/wallet/WalletRules.h"

#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// The two ways the shipped chain networks write an address: checking a typed one, and making a
// new deposit address from kAccountBytes random bytes.
class AddressForms {
public:
    AddressForms() = delete;

    // The bytes of an account that both forms write.
    static constexpr std::size_t kAccountBytes = 20;

    // Hex: "0x" and 40 hex digits, all lower case, all upper case, or mixed case with a valid
    // EIP-55 checksum. Base58Tron: the Base58Check text of 0x41 and 20 bytes.
    static bool IsValid(WalletRules::AddressForm form, std::string_view address);
    // What a refused address should have looked like, for the refusal's message.
    static std::string_view Describe(WalletRules::AddressForm form);
    // A new address of `form` with the 20 bytes `account`; Hex addresses with their checksum.
    static std::string Make(WalletRules::AddressForm form, std::string_view account);

    // The EIP-55 form of 40 hex digits (either case).
    static std::string Checksummed(std::string_view hexDigits);
    static std::string Base58CheckEncode(std::string_view payload);
    // Nothing when the text is no Base58Check or its checksum does not match.
    static std::optional<std::string> Base58CheckDecode(std::string_view text);
};

}  // namespace Torvane::DevServer
