/*
 * Releases OpenSSL objects through the C function each type requires, so that an Owned pointer
 * frees them when it goes out of scope, and turns a queued library error into message text.
 */
#include "engine/core/OpenSsl.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace Torvane::Engine::OpenSsl {

void Free::operator()(BIO* bio) const { BIO_free(bio); }
void Free::operator()(BIGNUM* number) const { BN_free(number); }
void Free::operator()(ECDSA_SIG_st* signature) const { ECDSA_SIG_free(signature); }
void Free::operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
void Free::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
void Free::operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
void Free::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
void Free::operator()(X509* certificate) const { X509_free(certificate); }
void Free::operator()(X509_extension_st* extension) const { X509_EXTENSION_free(extension); }

std::string ErrorText(std::string_view what) {
    std::string text(what);
    // ERR_get_error removes the oldest entry of the calling thread's queue and gives 0 when it is
    // empty; then the text stays just `what`.
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        text += ": ";
        text += reason;
    }
    // Drops the entries left over, so they can't show up as the reason of a later failure.
    ERR_clear_error();
    return text;
}

}  // namespace Torvane::Engine::OpenSsl
