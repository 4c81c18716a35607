#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The server's uses of OpenSSL besides TLS and the envelope: random bytes for tokens and codes,
// digests for what is kept only as a hash, and message authentication. Byte strings are held in
// std::string.
namespace Torvane::DevServer::Crypto {

// From the operating system's generator. Throws std::runtime_error.
std::string RandomBytes(std::size_t count);
// `count` characters drawn uniformly from `alphabet` (at most 256 characters).
std::string RandomText(std::size_t count, std::string_view alphabet);

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);
// Takes as long for every pair of the same size, so a comparison gives nothing away.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

std::string Hex(std::string_view bytes);
// Base64 with the URL alphabet and no padding, as JSON Web Tokens use it.
std::string Base64UrlEncode(std::string_view bytes);
// Throws Engine::Cipher::CipherError for anything but that form.
std::string Base64UrlDecode(std::string_view text);

}  // namespace Torvane::DevServer::Crypto
