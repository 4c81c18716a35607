#include "server/adverts/AdNetworkKey.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

constexpr std::size_t kPublicKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

struct OpenSslFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
template <class T>
using Owned = std::unique_ptr<T, OpenSslFree>;

[[noreturn]] void Fail(const std::string& what) {
    ERR_clear_error();
    throw std::runtime_error("the ad network's key cannot " + what);
}

std::string PemOf(EVP_PKEY* key) {
    Owned<BIO> memory(BIO_new(BIO_s_mem()));
    if (!memory || PEM_write_bio_PrivateKey(memory.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        Fail("be written");
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &data);
    return {data, static_cast<std::size_t>(length)};
}

EVP_PKEY* ReadKey(const std::filesystem::path& file) {
    const auto contents = Engine::AtomicFile::Read(file);
    if (!contents) {
        return nullptr;
    }
    Owned<BIO> memory(BIO_new_mem_buf(contents->data(), static_cast<int>(contents->size())));
    EVP_PKEY* key = memory ? PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr) : nullptr;
    ERR_clear_error();
    if (key != nullptr && EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

std::string RawPublicKey(EVP_PKEY* key) {
    std::string raw(kPublicKeyBytes, '\0');
    std::size_t size = raw.size();
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &size) != 1 ||
        size != kPublicKeyBytes) {
        Fail("give its public key");
    }
    return raw;
}

}  // namespace

void AdNetworkKey::Free::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

AdNetworkKey::AdNetworkKey(std::unique_ptr<evp_pkey_st, Free> key)
    : _key(std::move(key)), _publicKey(RawPublicKey(_key.get())) {}

AdNetworkKey AdNetworkKey::LoadOrCreate(const std::filesystem::path& file) {
    std::unique_ptr<evp_pkey_st, Free> key(ReadKey(file));
    if (!key) {
        key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        if (!key) {
            Fail("be made");
        }
        Engine::AtomicFile::Write(file, PemOf(key.get()));
        Engine::Log::Info("devserver made a new ad network key: " + file.string());
    }
    return AdNetworkKey(std::move(key));
}

std::string AdNetworkKey::Sign(std::string_view message) const {
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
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
