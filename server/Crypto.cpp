/*
 * Thin wrappers over OpenSSL's random generator, digest and signature calls. Failures of the
 * generator and the digest throw, while a signature that cannot be checked, for whatever reason,
 * simply counts as invalid.
 */
#include "server/Crypto.h"

#include "engine/core/OpenSsl.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Torvane::DevServer::Crypto {

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error(Engine::OpenSsl::ErrorText("the random generator gave no bytes"));
    }
    return bytes;
}

std::string RandomText(std::size_t count, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256) {
        throw std::invalid_argument("a random text needs an alphabet of 1 to 256 characters");
    }
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    // Each round asks only for the characters still missing. With an alphabet of 10 the limit is
    // 250: bytes 250 to 255 are dropped, and 249 gives the tenth character; with 256 characters
    // nothing is dropped.
    while (text.size() < count) {
        for (const unsigned char byte : RandomBytes(count - text.size())) {
            if (byte < limit) {
                text += alphabet[byte % alphabet.size()];
            }
        }
    }
    return text;
}

std::string Sha256(std::string_view bytes) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), &size, EVP_sha256(),
                   nullptr) != 1) {
        throw std::runtime_error(Engine::OpenSsl::ErrorText("SHA-256 cannot be worked out"));
    }
    // The buffer has room for the longest digest OpenSSL knows; SHA-256 fills 32 bytes of it, raw
    // and not hex.
    digest.resize(size);
    return digest;
}

// A key of the wrong length gives a null `key` and so false, not an exception. Ed25519 does its
// own hashing, which is why no digest is named and the whole message goes in at one call.
bool Ed25519Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size());
    EVP_MD_CTX* context = key != nullptr ? EVP_MD_CTX_new() : nullptr;
    const bool valid =
        context != nullptr && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    ERR_clear_error();
    return valid;
}

}  // namespace Torvane::DevServer::Crypto
