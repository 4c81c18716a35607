/*
 * Encrypts and decrypts byte strings in CBC mode and converts bytes to and from two forms of
 * Base64. The four cipher functions differ only in the algorithm and direction they pass to Run,
 * which checks the sizes, gets a prepared context from ContextFor and collects the output.
 * Algorithms are fetched on first use and shared by all threads, while contexts belong to one
 * thread, so calls need no lock here. The URL form of Base64 is built on the standard one, and
 * failures surface as CipherError.
 */
#include "engine/core/Cipher.h"

#include "engine/core/OpenSsl.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <iterator>

namespace Torvane::Engine::Cipher {
namespace {

using OpenSsl::ErrorText;
using OpenSsl::Owned;

// Legacy algorithms stay out of the default library context the rest of the process uses.
class LegacyCiphers {
public:
    LegacyCiphers() : _context(OSSL_LIB_CTX_new()) {
        if (_context == nullptr) {
            throw CipherError(ErrorText("cannot create an OpenSSL library context"));
        }
        _legacy = OSSL_PROVIDER_load(_context, "legacy");
        // Loading a provider explicitly turns off OpenSSL's automatic loading of the default one
        // in this context, so it is loaded by hand as well.
        _default = OSSL_PROVIDER_load(_context, "default");
        if (_legacy == nullptr) {
            throw CipherError(ErrorText("cannot load OpenSSL's legacy provider (needed for DES)"));
        }
        _des.reset(EVP_CIPHER_fetch(_context, "DES-CBC", nullptr));
        if (!_des) {
            throw CipherError(ErrorText("DES-CBC is not available from the legacy provider"));
        }
    }
    ~LegacyCiphers() {
        // Teardown runs from the dependent to its base: cipher, providers, context. Left to the
        // member's own destructor, the cipher would be freed only after its provider and context
        // were gone.
        _des.reset();
        if (_default != nullptr) {
            OSSL_PROVIDER_unload(_default);
        }
        OSSL_PROVIDER_unload(_legacy);
        OSSL_LIB_CTX_free(_context);
    }
    LegacyCiphers(const LegacyCiphers&) = delete;
    LegacyCiphers& operator=(const LegacyCiphers&) = delete;

    const EVP_CIPHER* Des() const { return _des.get(); }

private:
    OSSL_LIB_CTX* _context;
    OSSL_PROVIDER* _legacy = nullptr;
    OSSL_PROVIDER* _default = nullptr;
    Owned<EVP_CIPHER> _des;
};

// Built on the first DES call, so a process that uses only AES never loads the legacy provider.
// Initialization of a local static is thread-safe, and if the constructor throws, the next call
// tries again.
const LegacyCiphers& Legacy() {
    static const LegacyCiphers ciphers;
    return ciphers;
}

// Fetched once: OpenSSL would otherwise look the algorithm up again on every use.
const EVP_CIPHER* Aes128Cbc() {
    static const Owned<EVP_CIPHER> cipher = [] {
        Owned<EVP_CIPHER> fetched(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
        if (!fetched) {
            throw CipherError(ErrorText("AES-128-CBC is not available from OpenSSL's default provider"));
        }
        return fetched;
    }();
    return cipher.get();
}

// Per thread and direction, a context that keeps the cipher and key schedule of its last message:
// the next one under the same key only sets the IV anew. An AES key is expanded one way for
// encryption and another for decryption, hence a context for each.
struct KeyedContext {
    Owned<EVP_CIPHER_CTX> context{EVP_CIPHER_CTX_new()};
    const EVP_CIPHER* cipher = nullptr;
    std::string key;
};

EVP_CIPHER_CTX* ContextFor(const EVP_CIPHER* cipher, bool encrypt, std::string_view key, std::string_view iv) {
    // Thread-local, so no two threads share a context; index 0 decrypts and index 1 encrypts.
    thread_local KeyedContext contexts[2];
    KeyedContext& keyed = contexts[encrypt ? 1 : 0];
    if (!keyed.context) {
        return nullptr;
    }
    // Comparing ciphers by pointer is enough, because each algorithm is fetched once and keeps its
    // address.
    const bool sameKey = keyed.cipher == cipher && keyed.key == key;
    // If the set-up below fails, the null cipher matches no later request, so the next call passes
    // cipher and key again instead of relying on a half-prepared context.
    keyed.cipher = nullptr;  // until the context is set up
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    // A null cipher and key tell OpenSSL to keep those already in the context. The IV is passed
    // every time, since the previous message has moved the chaining state on.
    if (EVP_CipherInit_ex2(keyed.context.get(), sameKey ? nullptr : cipher, sameKey ? nullptr : keyBytes, ivBytes,
                           encrypt ? 1 : 0, nullptr) != 1) {
        return nullptr;
    }
    keyed.cipher = cipher;
    keyed.key = key;
    return keyed.context.get();
}

std::string Run(const EVP_CIPHER* cipher, bool encrypt, std::string_view input, std::string_view key,
                std::string_view iv, std::string_view name) {
    const auto keyLength = static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher));
    const auto ivLength = static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher));
    // OpenSSL takes the key and IV as bare pointers without lengths, so a short one would be read
    // past its end.
    if (key.size() != keyLength || iv.size() != ivLength) {
        throw CipherError(std::string(name) + " needs a " + std::to_string(keyLength) + "-byte key and a " +
                          std::to_string(ivLength) + "-byte IV, got " + std::to_string(key.size()) + " and " +
                          std::to_string(iv.size()));
    }
    EVP_CIPHER_CTX* context = ContextFor(cipher, encrypt, key, iv);
    if (context == nullptr) {
        throw CipherError(ErrorText(std::string("cannot set up ") + std::string(name)));
    }
    // Padding adds between 1 byte and a whole block: with 16-byte blocks, 5 bytes become 16 and 16
    // bytes become 32. One extra block therefore covers the longest result.
    std::string output(input.size() + EVP_CIPHER_get_block_size(cipher), '\0');
    int written = 0;
    int finished = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    // Update may hold back a block, which Final completes right behind the bytes already written.
    // In decryption, Final also checks and strips the padding.
    if (EVP_CipherUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, out + written, &finished) != 1) {
        throw CipherError(ErrorText(encrypt ? std::string(name) + " encryption failed"
                                            : std::string(name) + " decryption failed (wrong key or padding)"));
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finished));
    return output;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Base64Decode(std::string_view text) {
    // Copied without its white space only when it has some, which one search per kind of space
    // tells faster than a look at each character.
    constexpr std::string_view kSpaces = " \n\r\t";
    const auto isSpace = [&](char c) { return kSpaces.find(c) != std::string_view::npos; };
    const bool spaced =
        std::any_of(kSpaces.begin(), kSpaces.end(), [&](char c) { return text.find(c) != std::string_view::npos; });
    std::string stripped;
    if (spaced) {
        stripped.reserve(text.size());
        std::remove_copy_if(text.begin(), text.end(), std::back_inserter(stripped), isSpace);
    }
    // Views either the caller's text or the local copy, so stripped must live as long as compact
    // is read.
    const std::string_view compact = spaced ? std::string_view(stripped) : text;
    if (compact.size() % 4 != 0) {
        throw CipherError("invalid Base64 text: its length is not a multiple of 4");
    }
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (length < 0) {
        throw CipherError("invalid Base64 text: a character outside the Base64 alphabet");
    }
    // EVP_DecodeBlock counts padding as zero bytes; '=' may only close the text.
    std::size_t padding = 0;
    // "TQ==" decodes to 3 bytes with a padding of 2, which leaves the 1 real byte.
    while (padding < compact.size() && padding < 2 && compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    // Without any '=', find returns npos, which is larger than every size, and the test passes. In
    // "TQ==TWFu" the first '=' is at 2, before the end at 8, so the text is refused.
    if (compact.find('=') < compact.size() - padding) {
        throw CipherError("invalid Base64 text: padding in the middle");
    }
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text = Base64Encode(bytes);
    // Dropping the padding loses nothing, as the length alone tells how much there was: "TQ=="
    // becomes "TQ".
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return text;
}

std::string Base64UrlDecode(std::string_view text) {
    std::string standard;
    standard.reserve(text.size() + 3);
    for (const char c : text) {
        // The standard alphabet's own characters, and white space, are not part of this form.
        if (c == '+' || c == '/' || c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            throw CipherError("not Base64 of the URL alphabet without padding");
        }
        standard += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    // A single character left over carries 6 bits, too few for a byte, so no encoder produces this
    // length.
    if (standard.size() % 4 == 1) {
        throw CipherError("not Base64 of the URL alphabet without padding");
    }
    // Restores the padding from the length: a remainder of 2 adds two '=', 3 adds one, and the
    // outer % 4 turns the 4 of a full group into 0.
    standard.append((4 - standard.size() % 4) % 4, '=');
    return Base64Decode(standard);
}

std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Run(Aes128Cbc(), true, plain, key, iv, "AES-128-CBC");
}

std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Run(Aes128Cbc(), false, cipher, key, iv, "AES-128-CBC");
}

std::string DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Run(Legacy().Des(), true, plain, key, iv, "DES-CBC");
}

std::string DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Run(Legacy().Des(), false, cipher, key, iv, "DES-CBC");
}

}  // namespace Torvane::Engine::Cipher
