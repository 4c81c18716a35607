#pragma once

#include "engine/core/Task.h"
#include "src/utils/RequestLog.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Utils {

// The only code that talks to the game server. A request's parameters, with the client's identity
// and the time added, travel AES-encrypted in the body's one member "enc" (in a development build
// also in the clear beside it); the reply's "data" arrives encrypted the same way and is handed
// back in plain form. Endpoints, tokens and alerts are the API call frame's business.
class UtilsHttpClient {
public:
    using Json = nlohmann::ordered_json;

    static constexpr double kTimeoutSeconds = 10;
    static constexpr int kRetries = 3;
    static constexpr double kRetryPauseSeconds = 1.0;
    static constexpr double kHttpClientTimeoutSeconds = 30;
    // What the player is shown when the server cannot be reached, or its reply cannot be read;
    // the reason goes to the log.
    static constexpr std::string_view kNoConnectionText = "No connection to the server. Please try again.";
    static constexpr std::string_view kUnreadableReplyText = "The server's reply could not be read. Please try again.";
    // Seconds from 0001-01-01 to 1970-01-01: "ts" counts from the former.
    static constexpr std::int64_t kTicksEpochOffsetSeconds = 62'135'596'800;

    UtilsHttpClient() = delete;

    // `key` right-filled with zero bytes to 16; a longer text stays as it is.
    static std::string PadKey(std::string_view key);
    // The AES key and IV (one and the same 16 bytes), from the `request_key` setting on first use.
    static const std::string& Key();
    static const std::string& Iv() { return Key(); }

    // Base64 of the AES-128-CBC cipher of the object's indented JSON text.
    static std::string EncodeStr(const Json& obj);
    // The plain text of an encrypted member; "{}" for an empty one. Throws CipherError.
    static std::string DecodeStr(std::string_view str);

    // Adds "ts", "platform", "version", "deviceID", "lang" and a new "request_id" to `data` (a null
    // `data` becomes an object first), drops any "enc", and returns the request body; the retries
    // of a call send that body again. Throws std::logic_error when
    // `data` already holds one of the added members.
    static std::string BuildEnvelope(Json& data);
    // The reply with its "data" decrypted, or the "Body Error" failure object when a release build
    // gets a reply without "data.enc". `status` is how the log line names the status. Throws for a
    // reply or decrypted text that is no JSON object, bad Base64 or a wrong key or padding.
    static Json OpenReply(std::string_view text, std::string_view status);

    // Posts `data` to the endpoint path `url` with a 10 s time-out and 3 retries 1 s apart, and
    // always yields an object: the decrypted reply, or {"error": -1, "message": what the player is
    // told} for any failure, the reason going to the log. Without an origin nothing is sent. Fails
    // only for parameters that already hold an envelope member (nothing is sent).
    static Engine::Task<Json> DoRequest(std::string url, Json data = nullptr);
    // The same envelope without retries, 30 s time-out: nothing for a status outside 200 to 299;
    // fails with the error of any transport, parsing or decryption failure.
    static Engine::Task<std::optional<Json>> DoRequestHttpClient(std::string url, Json data = nullptr);

    // The latest requests of either transport, for the automation driver.
    static RequestLog& Requests();
    // Requests started and not yet finished, retry pauses included.
    static int InFlightCount();
};

}  // namespace Torvane::Utils
