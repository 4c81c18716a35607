#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The server's uses of OpenSSL besides TLS and the envelope: random bytes for tokens and codes,
// digests for what is kept only as a hash, and the check of signatures. Byte strings are held in
// std::string.
namespace Torvane::DevServer::Crypto {

// From the operating system's generator. Throws std::runtime_error.
std::string RandomBytes(std::size_t count);
// `count` characters drawn uniformly from `alphabet` (at most 256 characters).
std::string RandomText(std::size_t count, std::string_view alphabet);

std::string Sha256(std::string_view bytes);
// Whether `signature` is the Ed25519 signature of `message` by the raw 32-byte `publicKey`.
bool Ed25519Verify(std::string_view publicKey, std::string_view message, std::string_view signature);

}  // namespace Torvane::DevServer::Crypto
