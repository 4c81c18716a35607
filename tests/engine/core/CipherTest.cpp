/*
 * Tests the AES, DES and Base64 functions against published vectors, by round trips and with input
 * that must end in a CipherError. Keys, IVs and cipher texts are raw bytes held in strings, so the
 * tests write them in hex and convert them first. One test mixes ciphers, keys and directions in a
 * deliberate order, to show that no call leaves traces in the next.
 */
#include "engine/core/Cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvane::Engine::Cipher {
namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // Takes two digits per byte, so the input needs an even number of them: "2b7e" gives 0x2b
        // and 0x7e.
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

TEST(CipherTest, AesMatchesTheStandardTestVector) {
    // NIST SP 800-38A, F.2.1, first block; PKCS#7 then adds one block of padding.
    const auto key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");

    const auto cipher = Aes128CbcEncrypt(plain, key, iv);

    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(cipher.substr(0, 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(Aes128CbcDecrypt(cipher, key, iv), plain);
}

TEST(CipherTest, AKeptContextFollowsEachChangeOfKeyIvCipherAndDirection) {
    // The same vector's second block, chained on the first one's cipher text as its IV.
    const auto key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto first = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto second = FromHex("ae2d8a571e03ac9c9eb76fac45af8e51");

    const auto firstCipher = Aes128CbcEncrypt(first, key, iv);
    const auto secondCipher = Aes128CbcEncrypt(second, key, firstCipher.substr(0, 16));
    EXPECT_EQ(secondCipher.substr(0, 16), FromHex("5086cb9b507219ee95db113a917678b2"));
    const std::string desKey = "8charkey";
    // DES and a failing AES decryption come between the AES calls, so a key, IV or half-finished
    // state left behind would spoil the results below.
    EXPECT_EQ(DesCbcDecrypt(DesCbcEncrypt("between", desKey, desKey), desKey, desKey), "between");
    EXPECT_THROW(Aes128CbcDecrypt(firstCipher, std::string(16, 'k'), iv), CipherError);
    EXPECT_EQ(Aes128CbcDecrypt(firstCipher, key, iv), first);
    EXPECT_EQ(Aes128CbcDecrypt(secondCipher, key, firstCipher.substr(0, 16)), second);
    EXPECT_EQ(Aes128CbcEncrypt(first, key, iv), firstCipher);
}

TEST(CipherTest, DesRoundTripsAndRefusesAWrongKey) {
    const std::string key = "8charkey";
    const std::string iv = FromHex("0123456789abcdef");

    const auto cipher = DesCbcEncrypt("tutorial", key, iv);

    // "tutorial" fills one 8-byte block, so the padding adds a second.
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_EQ(DesCbcDecrypt(cipher, key, iv), "tutorial");
    // A wrong key is noticed by the bad padding it leaves. About one key in 256 would pass by
    // chance, so check the outcome when changing these fixed values.
    EXPECT_THROW(DesCbcDecrypt(cipher, "otherkey", iv), CipherError);
    EXPECT_THROW(DesCbcEncrypt("x", "short", iv), CipherError);
}

TEST(CipherTest, Base64RoundTripsAndRefusesMalformedText) {
    // Lengths 0 to 4 cover each padding case. The last string holds a zero byte and needs its
    // length given, or it would end up empty.
    for (const std::string& bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                                     std::string("foob"), std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(Base64Encode("foob"), "Zm9vYg==");
    EXPECT_EQ(Base64Decode("Zm9v\nYg=="), "foob");
    // In turn: a length that is no multiple of four, a character outside the alphabet, padding in
    // the middle, and nothing but padding.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Zm=vYg==", "===="}) {
        EXPECT_THROW(Base64Decode(bad), CipherError) << bad;
    }
}

TEST(CipherTest, UrlBase64HasNoPaddingAndRefusesTheStandardForm) {
    // These bytes split into the 6-bit values 62, 63, 62, 63, the two whose characters differ
    // between the alphabets.
    const std::string bytes("\xfb\xff\xbf", 3);
    EXPECT_EQ(Base64Encode(bytes), "+/+/");
    EXPECT_EQ(Base64UrlEncode(bytes), "-_-_");
    EXPECT_EQ(Base64UrlEncode("foob"), "Zm9vYg");
    for (const std::string& plain : {std::string(), std::string("f"), std::string("fo"), bytes}) {
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(plain)), plain);
    }
    // Unlike Base64Decode, padding is refused. Five characters leave one over, whose 6 bits cannot
    // make a byte.
    for (const char* bad : {"+/+/", "Zm9vYg==", "Zm9v Yg", "Zm9vY"}) {
        EXPECT_THROW(Base64UrlDecode(bad), CipherError) << bad;
    }
}

}  // namespace
}  // namespace Torvane::Engine::Cipher
