/*
 * Signs and checks messages with one P-256 key through OpenSSL, translating between the DER
 * signatures OpenSSL works with and the fixed 64 bytes callers see. The constructor takes the key
 * over and derives the key id from its public half; after that neither changes. Sign and Verify
 * build a new digest context for each call, so the key is all they share. A signature that does
 * not match is an answer of false, while a failure to sign is an exception.
 */
#include "server/identity/IdentityKey.h"

#include "engine/core/Hex.h"
#include "engine/core/OpenSsl.h"
#include "server/Crypto.h"
#include "server/PrivateKeyFile.h"

#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

constexpr std::size_t kCoordinateBytes = 32;  // P-256

using Engine::OpenSsl::Owned;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(Engine::OpenSsl::ErrorText("the identity key cannot " + what));
}

// With `der` null, i2d_PUBKEY allocates the buffer itself, so the bytes are copied out and the
// buffer goes back through OPENSSL_free.
std::string PublicKeyDer(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    if (length <= 0) {
        Fail("give its public key");
    }
    std::string bytes(reinterpret_cast<char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    return bytes;
}

}  // namespace

// _key is declared before _keyId and so is filled first; the id must read _key, since `key` is
// empty after the move. The id is 16 hex digits, the first 8 bytes of the digest, and stays the
// same as long as the key does.
IdentityKey::IdentityKey(Owned<EVP_PKEY> key)
    : _key(std::move(key)), _keyId(Engine::Hex(Crypto::Sha256(PublicKeyDer(_key.get()))).substr(0, 16)) {}

IdentityKey IdentityKey::LoadOrCreate(const std::filesystem::path& file) {
    return IdentityKey(PrivateKeyFile::LoadOrCreate(
        file, "EC", [] { return EVP_EC_gen("P-256"); }, "identity key"));
}

std::string IdentityKey::Sign(std::string_view message) const {
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    std::size_t size = 0;
    // The call without a buffer only asks for the largest size the DER form can take. The second
    // call writes the signature and sets `size` to its true length, which varies with r and s.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        Fail("sign");
    }
    std::string der(size, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
        Fail("sign");
    }
    // OpenSSL gives the DER form; a token carries the two numbers side by side.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
    Owned<ECDSA_SIG> signature(d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(size)));
    // DER drops leading zeros, so BN_bn2binpad puts them back: an r of 31 bytes becomes one zero
    // byte and those 31, and s still starts at byte 32.
    std::string raw(2 * kCoordinateBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    if (!signature || BN_bn2binpad(ECDSA_SIG_get0_r(signature.get()), out, kCoordinateBytes) < 0 ||
        BN_bn2binpad(ECDSA_SIG_get0_s(signature.get()), out + kCoordinateBytes, kCoordinateBytes) < 0) {
        Fail("sign");
    }
    return raw;
}

bool IdentityKey::Verify(std::string_view message, std::string_view signature) const {
    // Checked before the two 32-byte reads below, which would otherwise run past a shorter
    // signature.
    if (signature.size() != 2 * kCoordinateBytes) {
        return false;
    }
    const auto* raw = reinterpret_cast<const unsigned char*>(signature.data());
    Owned<BIGNUM> r(BN_bin2bn(raw, kCoordinateBytes, nullptr));
    Owned<BIGNUM> s(BN_bin2bn(raw + kCoordinateBytes, kCoordinateBytes, nullptr));
    Owned<ECDSA_SIG> parsed(ECDSA_SIG_new());
    // ECDSA_SIG_set0 takes r and s over only when it succeeds, so they stay Owned until after this
    // check. Without the release that follows, both would be freed twice.
    if (!r || !s || !parsed || ECDSA_SIG_set0(parsed.get(), r.get(), s.get()) != 1) {
        Fail("read a signature");
    }
    static_cast<void>(r.release());  // the signature owns them now
    static_cast<void>(s.release());
    unsigned char* der = nullptr;
    const int length = i2d_ECDSA_SIG(parsed.get(), &der);
    if (length <= 0) {
        Fail("read a signature");
    }
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    const bool valid = context &&
                       EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) == 1 &&
                       EVP_DigestVerify(context.get(), der, static_cast<std::size_t>(length),
                                        reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    OPENSSL_free(der);
    // A failed check can leave entries in this thread's OpenSSL error queue, where a later,
    // unrelated failure would find them.
    ERR_clear_error();
    return valid;
}

}  // namespace Torvane::DevServer
