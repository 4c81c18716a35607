#pragma once

#include "engine/core/OpenSsl.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace Torvane::DevServer::PrivateKeyFile {

// The private key kept in `file` (PEM, readable by its owner only) when it holds one of
// OpenSSL's key type `type` ("EC", "ED25519"); otherwise a key made by `make`, written there
// first. Throws std::runtime_error saying "the `what` cannot ...".
Engine::OpenSsl::Owned<EVP_PKEY> LoadOrCreate(const std::filesystem::path& file, const char* type,
                                              const std::function<EVP_PKEY*()>& make, std::string_view what);

}  // namespace Torvane::DevServer::PrivateKeyFile
