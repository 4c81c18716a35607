#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

struct evp_pkey_st;

namespace Torvane::DevServer::PrivateKeyFile {

// The private key kept in `file` (PEM, readable by its owner only) when it holds one of
// OpenSSL's key type `type` ("EC", "ED25519"); otherwise a key made by `make`, written there
// first. The caller owns the key. Throws std::runtime_error saying "the `what` cannot ...".
evp_pkey_st* LoadOrCreate(const std::filesystem::path& file, const char* type,
                          const std::function<evp_pkey_st*()>& make, std::string_view what);

}  // namespace Torvane::DevServer::PrivateKeyFile
