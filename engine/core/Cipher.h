#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Block ciphers and Base64 over OpenSSL. Byte strings are held in std::string.
namespace Torvane::Engine::Cipher {

// A failure of the cipher or the encoding; the text says which step failed and why.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with padding; white space is skipped, anything else malformed is an error.
std::string Base64Decode(std::string_view text);
// Base64 with the URL alphabet and no padding, as JSON Web Tokens use it.
std::string Base64UrlEncode(std::string_view bytes);
// Throws CipherError for anything but that form.
std::string Base64UrlDecode(std::string_view text);

// CBC mode with PKCS#7 padding. Keys and IVs must have exactly the cipher's sizes
// (AES-128: 16 and 16 bytes; DES: 8 and 8 bytes).
std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
// Single DES comes from OpenSSL's legacy provider, loaded into a library context of our own.
std::string DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace Torvane::Engine::Cipher
