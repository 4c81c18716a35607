/*
 * Checks and writes account addresses in two text forms: hex with a letter-case checksum, and
 * Base58Check. Making an address sends raw account bytes through the hex writer and its case
 * checksum, or puts a version byte in front and runs the Base58 encoder. Checking runs the same
 * checksum helpers over the typed text and compares the results. The functions share no state and
 * need no order of calls; malformed text comes back as false or nullopt.
 */
#include "server/wallet/AddressForms.h"

#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/wallet/Keccak256.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Torvane::DevServer {
namespace {

constexpr std::string_view kBase58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::size_t kHexDigits = 2 * AddressForms::kAccountBytes;
constexpr char kTronVersion = 0x41;
constexpr std::size_t kChecksumBytes = 4;

// The cast to unsigned char is needed because isxdigit is undefined for negative values, which
// non-ASCII input can give.
bool IsHexDigits(std::string_view text) {
    return text.size() == kHexDigits &&
           std::ranges::all_of(text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// Encoder and decoder both take the checksum from here, so changing it would make addresses
// already handed out fail to decode.
std::string ChecksumOf(std::string_view payload) {
    return Crypto::Sha256(Crypto::Sha256(payload)).substr(0, kChecksumBytes);
}

}  // namespace

// The hash covers the lower-case text of the digits, without "0x", not the bytes they stand for.
// Lowering first gives the same result for any input case, which lets IsValid compare it with what
// was typed.
std::string AddressForms::Checksummed(std::string_view hexDigits) {
    std::string address = Lower(hexDigits);
    const std::string hash = Engine::Hex(Keccak256(address));
    for (std::size_t i = 0; i < address.size(); ++i) {
        // Hash digit i decides letter i: a 'b' over hash digit 'c' becomes 'B', over '7' it stays.
        // Letters sort after '8' in ASCII, so one comparison covers 8 to f.
        if (std::isalpha(static_cast<unsigned char>(address[i])) && hash[i] >= '8') {
            address[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(address[i])));
        }
    }
    return address;
}

std::string AddressForms::Base58CheckEncode(std::string_view payload) {
    const std::string bytes = std::string(payload) + ChecksumOf(payload);
    std::string digits;  // base 58, least significant first
    // Each byte multiplies the number so far by 256 and adds itself. For bytes 1, 0 the digits go
    // from {1} to {24, 4}, as 4 * 58 + 24 = 256.
    for (const char byte : bytes) {
        int carry = static_cast<unsigned char>(byte);
        for (char& digit : digits) {
            carry += 256 * digit;
            digit = static_cast<char>(carry % 58);
            carry /= 58;
        }
        for (; carry > 0; carry /= 58) {
            digits.push_back(static_cast<char>(carry % 58));
        }
    }
    // Leading zero bytes leave no digit behind, so each is written as a '1'; without them the
    // decoder would return a shorter payload.
    std::string text(
        static_cast<std::size_t>(std::ranges::find_if(bytes, [](char b) { return b != 0; }) - bytes.begin()),
        kBase58[0]);
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        text.push_back(kBase58[static_cast<std::size_t>(*digit)]);
    }
    return text;
}

std::optional<std::string> AddressForms::Base58CheckDecode(std::string_view text) {
    std::string bytes;  // base 256, least significant first
    for (const char c : text) {
        const auto value = kBase58.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        int carry = static_cast<int>(value);
        // The unsigned cast keeps bytes above 127 from entering the sum as negative numbers. "5R"
        // has values 4 and 24: 24 + 58 * 4 = 256 leaves bytes {0, 1}.
        for (char& byte : bytes) {
            carry += 58 * static_cast<unsigned char>(byte);
            byte = static_cast<char>(carry & 0xFF);
            carry >>= 8;
        }
        for (; carry > 0; carry >>= 8) {
            bytes.push_back(static_cast<char>(carry & 0xFF));
        }
    }
    const auto zeros =
        static_cast<std::size_t>(std::ranges::find_if(text, [](char c) { return c != kBase58[0]; }) - text.begin());
    std::string decoded(zeros, '\0');
    decoded.append(bytes.rbegin(), bytes.rend());
    // Also keeps the subtraction below from wrapping around when the text is empty or very short.
    if (decoded.size() <= kChecksumBytes) {
        return std::nullopt;
    }
    std::string payload = decoded.substr(0, decoded.size() - kChecksumBytes);
    if (ChecksumOf(payload) != decoded.substr(payload.size())) {
        return std::nullopt;
    }
    return payload;
}

bool AddressForms::IsValid(WalletRules::AddressForm form, std::string_view address) {
    switch (form) {
        case WalletRules::AddressForm::Hex: {
            // The prefix is tested first, so substr(2) cannot throw on a shorter text.
            if (!address.starts_with("0x") || !IsHexDigits(address.substr(2))) {
                return false;
            }
            const std::string_view digits = address.substr(2);
            // Text in one case carries no checksum and passes on its digits alone; digits without
            // letters count as one case too.
            const bool oneCase =
                std::ranges::none_of(digits, [](char c) { return std::islower(static_cast<unsigned char>(c)); }) ||
                std::ranges::none_of(digits, [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
            return oneCase || Checksummed(digits) == digits;
        }
        case WalletRules::AddressForm::Base58Tron: {
            const auto payload = Base58CheckDecode(address);
            // The size is tested before the first byte is read.
            return payload && payload->size() == AddressForms::kAccountBytes + 1 && (*payload)[0] == kTronVersion;
        }
    }
    return false;
}

std::string_view AddressForms::Describe(WalletRules::AddressForm form) {
    return form == WalletRules::AddressForm::Hex
               ? "0x followed by 40 hex digits, with a valid EIP-55 checksum when the letters are mixed case"
               : "a T-address: Base58Check of 21 bytes beginning with 0x41";
}

// The caller must supply kAccountBytes bytes; IsValid refuses an address made from any other
// number.
std::string AddressForms::Make(WalletRules::AddressForm form, std::string_view account) {
    if (form == WalletRules::AddressForm::Hex) {
        return "0x" + Checksummed(Engine::Hex(account));
    }
    return Base58CheckEncode(std::string(1, kTronVersion) + std::string(account));
}

}  // namespace Torvane::DevServer
