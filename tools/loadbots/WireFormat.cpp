/*
 * Encrypts request parameters into the envelope a bot sends and decrypts the payload of the
 * replies.
 */
#include "tools/loadbots/WireFormat.h"

#include "engine/core/Cipher.h"

#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

constexpr std::size_t kKeyBytes = 16;

}  // namespace

WireFormat::WireFormat(std::string_view requestKey) : _key(requestKey) {
    if (_key.empty() || _key.size() > kKeyBytes) {
        throw std::invalid_argument("the request key must have 1 to 16 bytes");
    }
    // AES-128 takes exactly 16 bytes, so a shorter key is filled up with zero bytes: one of 10
    // bytes gets 6.
    _key.resize(kKeyBytes, '\0');
}

std::string WireFormat::Body(const Json& parameters) const {
    return Json{{"enc", Engine::Cipher::Base64Encode(Engine::Cipher::Aes128CbcEncrypt(parameters.dump(), _key, _key))}}
        .dump();
}

WireFormat::Json WireFormat::OpenReply(std::string_view body) const {
    // With exceptions off, a malformed body yields a discarded value and so ends in the same error
    // as a reply of the wrong shape.
    Json reply = Json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object() || !reply.contains("error")) {
        throw std::runtime_error("the reply is not the game's envelope: " + std::string(body.substr(0, 120)));
    }
    const auto data = reply.find("data");
    // Data without an "enc" string stays as it came.
    if (data != reply.end() && data->is_object() && data->contains("enc") && (*data)["enc"].is_string()) {
        const std::string plain = Engine::Cipher::Aes128CbcDecrypt(
            Engine::Cipher::Base64Decode((*data)["enc"].get<std::string>()), _key, _key);
        *data = plain.empty() ? Json::object() : Json::parse(plain);
    }
    return reply;
}

}  // namespace Torvane::LoadBots
