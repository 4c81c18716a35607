/*
 * Opens request bodies and seals replies with one fixed key. Open parses the outer object,
 * decrypts its "enc" text and parses the result as a second object; Seal encrypts only the data,
 * leaving the error and message readable. Failures to parse, decode or decrypt a body all surface
 * as EnvelopeError.
 */
#include "server/http/Envelope.h"

#include "engine/core/Cipher.h"
#include "engine/core/JsonText.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
namespace Cipher = Engine::Cipher;

constexpr std::size_t kKeySize = 16;

Json ReadObject(std::string_view text, const std::string& what) {
    Json json;
    try {
        json = Engine::ParseJson(text);
    } catch (const Engine::JsonTextError& error) {
        throw EnvelopeError(what + " is not a JSON object: " + error.what());
    }
    // Valid JSON can also be an array or a bare number, in which the callers could not look up
    // members.
    if (!json.is_object()) {
        throw EnvelopeError(what + " is not a JSON object");
    }
    return json;
}

}  // namespace

Envelope::Envelope(std::string_view keyText) : _key(keyText) {
    if (_key.empty() || _key.size() > kKeySize) {
        throw std::invalid_argument("the request key text must have 1 to 16 bytes, not " + std::to_string(_key.size()));
    }
    // A key text of 3 bytes gets 13 NUL bytes, as AES-128 needs exactly 16 for key and IV.
    _key.resize(kKeySize, '\0');
}

Json Envelope::Open(std::string_view body) const {
    const auto envelope = ReadObject(body, "the request body");
    const auto enc = envelope.find("enc");
    if (enc == envelope.end()) {
        throw EnvelopeError("the request body has no member \"enc\"");
    }
    if (!enc->is_string()) {
        throw EnvelopeError("the member \"enc\" is not a text");
    }
    return ReadObject(Decrypt(enc->get_ref<const std::string&>()), "the decrypted member \"enc\"");
}

std::string Envelope::Seal(int error, std::string_view message, const Json& data) const {
    // A null value would dump as the text null, so "{}" is written instead. Invalid UTF-8 in the
    // data is replaced, since a strict dump would throw.
    const Json reply = {
        {"error", error},
        {"message", message},
        {"data", {{"enc", Encrypt(data.is_null() ? "{}" : data.dump(-1, ' ', false, Json::error_handler_t::replace))}}},
    };
    // A message may echo what the request held, such as a path that is not UTF-8.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Envelope::Encrypt(std::string_view plain) const {
    return Cipher::Base64Encode(Cipher::Aes128CbcEncrypt(plain, _key, _key));
}

std::string Envelope::Decrypt(std::string_view base64) const {
    std::string cipher;
    try {
        cipher = Cipher::Base64Decode(base64);
    } catch (const Cipher::CipherError& error) {
        throw EnvelopeError(std::string("the member \"enc\" is not Base64: ") + error.what());
    }
    try {
        return Cipher::Aes128CbcDecrypt(cipher, _key, _key);
    } catch (const Cipher::CipherError& error) {
        throw EnvelopeError(std::string("the member \"enc\" cannot be decrypted: ") + error.what());
    }
}

}  // namespace Torvane::DevServer
