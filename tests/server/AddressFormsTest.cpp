/*
 * Checks the wallet address forms and the Keccak-256 hash against known values and freshly made
 * addresses.
 */
#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/wallet/AddressForms.h"
#include "server/wallet/Keccak256.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

using Form = WalletRules::AddressForm;

TEST(AddressFormsTest, KeccakIsEthereumsAndNotSha3) {
    // SHA3-256 pads its input differently from Keccak-256, so even the empty text tells the two
    // apart.
    EXPECT_EQ(Engine::Hex(Keccak256("")), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
    EXPECT_EQ(Engine::Hex(Keccak256("The quick brown fox jumps over the lazy dog")),
              "4d741b6f1eb29cb2a9b9911c82f56fa8d73b04959d3d9d222895df6c0b28aa15");
}

TEST(AddressFormsTest, MadeAddressesPassTheirOwnFormOnlyAndAnyChangedCharacterFailsTheChecksum) {
    // The account bytes are random, so the checks cannot depend on one chosen address.
    const std::string account = Crypto::RandomBytes(20);
    for (const Form form : {Form::Hex, Form::Base58Tron}) {
        const std::string address = AddressForms::Make(form, account);
        EXPECT_TRUE(AddressForms::IsValid(form, address)) << address;
        EXPECT_FALSE(AddressForms::IsValid(form == Form::Hex ? Form::Base58Tron : Form::Hex, address)) << address;
    }
    const std::string tron = AddressForms::Make(Form::Base58Tron, account);
    EXPECT_EQ(tron.front(), 'T');
    for (std::size_t i = 1; i < tron.size(); ++i) {
        std::string changed = tron;
        // A 'z' becomes 'y' so that the character always changes. Both belong to the Base58
        // alphabet, which leaves the checksum to reject the result.
        changed[i] = changed[i] == 'z' ? 'y' : 'z';
        EXPECT_FALSE(AddressForms::IsValid(Form::Base58Tron, changed)) << changed;
    }
    // The input is all upper case, so the mixed case has to come from the checksum.
    EXPECT_EQ(AddressForms::Checksummed("FB6916095CA1DF60BB79CE92CE3EA74C37C5D359"),
              "fB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
}

}  // namespace
}  // namespace Torvane::DevServer
