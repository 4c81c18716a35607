#include "fuzz/FuzzSupport.h"
#include "server/wallet/AddressForms.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A withdrawal address as a player types it, checked in both forms the chain networks write;
// what the checks accept must be what the server itself writes. The first 20 bytes of the input
// also make a deposit address of each form, which the checks must accept.
namespace {

using Torvane::DevServer::AddressForms;
using Torvane::Fuzz::Require;
using Form = Torvane::DevServer::WalletRules::AddressForm;

void CheckTyped(std::string_view address) {
    if (const auto payload = AddressForms::Base58CheckDecode(address)) {
        Require(AddressForms::Base58CheckEncode(*payload) == address, "Base58Check reads back as it was written");
    }
    AddressForms::IsValid(Form::Base58Tron, address);
    if (AddressForms::IsValid(Form::Hex, address)) {
        const std::string_view digits = address.substr(2);
        const std::string checksummed = AddressForms::Checksummed(digits);
        Require(AddressForms::IsValid(Form::Hex, "0x" + checksummed), "a checksummed address is valid");
    }
}

void CheckMade(std::string_view account) {
    for (const Form form : {Form::Hex, Form::Base58Tron}) {
        Require(AddressForms::IsValid(form, AddressForms::Make(form, account)), "a deposit address made is valid");
    }
    const auto payload = AddressForms::Base58CheckDecode(AddressForms::Make(Form::Base58Tron, account));
    Require(payload && payload->substr(1) == account, "a T-address holds the account it was made of");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Torvane::Fuzz::AsText(data, size);
    CheckTyped(input);
    if (input.size() >= AddressForms::kAccountBytes) {
        CheckMade(input.substr(0, AddressForms::kAccountBytes));
    }
    return 0;
}
