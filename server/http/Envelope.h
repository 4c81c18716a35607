#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// A request body whose parameters cannot be read; the text says what was wrong with it.
class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's side of the request envelope. Every parameter travels in "enc": the Base64 text of
// the AES-128-CBC encryption of the parameter object's JSON text. Key and IV are both the request
// key text right-filled with NUL bytes to 16 bytes.
class Envelope {
public:
    // Throws std::invalid_argument for an empty key text or one longer than 16 bytes.
    explicit Envelope(std::string_view keyText);

    // The parameters of a body in either form: {"enc": ...} alone, or the parameters in the clear
    // followed by "enc". Only "enc" counts. Throws EnvelopeError.
    nlohmann::ordered_json Open(std::string_view body) const;

    // {"error": ..., "message": ..., "data": {"enc": the encrypted `data`}}, as JSON text. A null
    // `data` is sealed as an empty object.
    std::string Seal(int error, std::string_view message, const nlohmann::ordered_json& data) const;

    std::string Encrypt(std::string_view plain) const;
    // Throws EnvelopeError for bad Base64, a wrong key or wrong padding.
    std::string Decrypt(std::string_view base64) const;

private:
    std::string _key;  // also the IV
};

}  // namespace Torvane::DevServer
