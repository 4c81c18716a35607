#pragma once

#include "engine/core/OpenSsl.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// The identity provider's signing key: a P-256 key kept in a file of its own (owner-only), made
// on first start. Signatures are ES256 as JSON Web Tokens carry them: r and s, 32 bytes each.
class IdentityKey {
public:
    // Reads the key in `file`, or makes one there when the file is missing or unreadable (which
    // voids the ID tokens signed before). Throws std::runtime_error.
    static IdentityKey LoadOrCreate(const std::filesystem::path& file);

    std::string Sign(std::string_view message) const;
    bool Verify(std::string_view message, std::string_view signature) const;
    // Names the key in a token's header: a digest of the public key.
    const std::string& KeyId() const { return _keyId; }

private:
    explicit IdentityKey(Engine::OpenSsl::Owned<EVP_PKEY> key);

    std::shared_ptr<EVP_PKEY> _key;
    std::string _keyId;
};

}  // namespace Torvane::DevServer
