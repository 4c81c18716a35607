/*
 * Loads or makes the ad network's Ed25519 key and signs messages with it through OpenSSL.
 * LoadOrCreate is the way in, as the constructor is private; the raw public half is read out once
 * there and then served from a string. Failed OpenSSL calls in this code end in Fail, which
 * throws.
 */
#include "server/adverts/AdNetworkKey.h"

#include "server/PrivateKeyFile.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

constexpr std::size_t kPublicKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(Engine::OpenSsl::ErrorText("the ad network's key cannot " + what));
}

std::string RawPublicKey(EVP_PKEY* key) {
    std::string raw(kPublicKeyBytes, '\0');
    std::size_t size = raw.size();
    // size goes in as the buffer's capacity and comes back as the bytes written, so a key of
    // another length is refused too.
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &size) != 1 ||
        size != kPublicKeyBytes) {
        Fail("give its public key");
    }
    return raw;
}

}  // namespace

// _key has to be declared before _publicKey in the class: members are initialised in that order,
// and RawPublicKey reads _key.
AdNetworkKey::AdNetworkKey(Engine::OpenSsl::Owned<EVP_PKEY> key)
    : _key(std::move(key)), _publicKey(RawPublicKey(_key.get())) {}

AdNetworkKey AdNetworkKey::LoadOrCreate(const std::filesystem::path& file) {
    return AdNetworkKey(PrivateKeyFile::LoadOrCreate(
        file, "ED25519", [] { return EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"); }, "ad network key"));
}

std::string AdNetworkKey::Sign(std::string_view message) const {
    Engine::OpenSsl::Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    std::string signature(kSignatureBytes, '\0');
    std::size_t size = signature.size();
    // Ed25519 hashes the message itself: no digest is named.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        size != kSignatureBytes) {
        Fail("sign");
    }
    return signature;
}

}  // namespace Torvane::DevServer
