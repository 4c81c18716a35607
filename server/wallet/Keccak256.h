#pragma once

#include <string>
#include <string_view>

namespace Torvane::DevServer {

// The original Keccak-256 of Ethereum (padding 0x01, not SHA3-256's 0x06), which OpenSSL 3.0
// does not offer: the 32-byte digest of `bytes`.
std::string Keccak256(std::string_view bytes);

}  // namespace Torvane::DevServer
