/*
 * Keeps a private key across runs: a key that reads back from its file with the wanted type is
 * reused, and otherwise a new one is made, encoded as PEM and written to that path before the
 * caller gets it. An absent file, text that does not parse and a key of another type all come out
 * of Read as null, so they lead to the same replacement. A key that cannot be made or encoded
 * throws instead.
 */
#include "server/PrivateKeyFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>
#include <string>

namespace Torvane::DevServer::PrivateKeyFile {
namespace {

using Engine::OpenSsl::Owned;

std::string PemOf(EVP_PKEY* key, std::string_view what) {
    Owned<BIO> memory(BIO_new(BIO_s_mem()));
    if (!memory || PEM_write_bio_PrivateKey(memory.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error(Engine::OpenSsl::ErrorText("the " + std::string(what) + " cannot be written"));
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &data);
    // The data pointer leads into the BIO's own buffer, so the text is copied into the returned
    // string before `memory` frees it.
    return {data, static_cast<std::size_t>(length)};
}

Owned<EVP_PKEY> Read(const std::filesystem::path& file, const char* type) {
    const auto contents = Engine::AtomicFile::Read(file);
    if (!contents) {
        return nullptr;
    }
    Owned<BIO> memory(BIO_new_mem_buf(contents->data(), static_cast<int>(contents->size())));
    Owned<EVP_PKEY> key(memory ? PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr) : nullptr);
    // A failed parse leaves entries in OpenSSL's error queue for this thread; cleared here, they
    // cannot turn up in the report of a later, unrelated failure.
    ERR_clear_error();
    if (key && !EVP_PKEY_is_a(key.get(), type)) {
        return nullptr;
    }
    return key;
}

}  // namespace

Owned<EVP_PKEY> LoadOrCreate(const std::filesystem::path& file, const char* type,
                             const std::function<EVP_PKEY*()>& make, std::string_view what) {
    if (Owned<EVP_PKEY> key = Read(file, type)) {
        return key;
    }
    Owned<EVP_PKEY> key(make());
    if (!key) {
        throw std::runtime_error(Engine::OpenSsl::ErrorText("the " + std::string(what) + " cannot be made"));
    }
    Engine::AtomicFile::Write(file, PemOf(key.get(), what));
    Engine::Log::Info("devserver made a new " + std::string(what) + ": " + file.string());
    return key;
}

}  // namespace Torvane::DevServer::PrivateKeyFile
