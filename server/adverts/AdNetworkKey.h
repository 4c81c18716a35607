#pragma once

#include "engine/core/OpenSsl.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// The ad network's signing key: an Ed25519 key kept in a file of its own (owner-only), made on
// first start. Only the network holds it; the game server gets the public half.
class AdNetworkKey {
public:
    // Reads the key in `file`, or makes one there when the file is missing or holds no Ed25519
    // key (which voids the confirmations signed before). Throws std::runtime_error.
    static AdNetworkKey LoadOrCreate(const std::filesystem::path& file);

    // 64 bytes.
    std::string Sign(std::string_view message) const;
    // The raw 32 bytes that Crypto::Ed25519Verify takes.
    const std::string& PublicKey() const { return _publicKey; }

private:
    explicit AdNetworkKey(Engine::OpenSsl::Owned<EVP_PKEY> key);

    std::shared_ptr<EVP_PKEY> _key;
    std::string _publicKey;
};

}  // namespace Torvane::DevServer
