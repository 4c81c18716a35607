#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>
#include <string_view>

struct ECDSA_SIG_st;
struct X509_extension_st;

// What every user of OpenSSL in the project shares: owning pointers to its objects, and the
// reason its error queue gives for a failure.
namespace Torvane::Engine::OpenSsl {

// Frees each kind of OpenSSL object with its own function.
struct Free {
    void operator()(BIO* bio) const;
    void operator()(BIGNUM* number) const;
    void operator()(ECDSA_SIG_st* signature) const;
    void operator()(EVP_CIPHER* cipher) const;
    void operator()(EVP_CIPHER_CTX* context) const;
    void operator()(EVP_MD_CTX* context) const;
    void operator()(EVP_PKEY* key) const;
    void operator()(X509* certificate) const;
    void operator()(X509_extension_st* extension) const;
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// `what`, followed by the reason of the latest error OpenSSL queued, if any; empties the queue.
std::string ErrorText(std::string_view what);

}  // namespace Torvane::Engine::OpenSsl
