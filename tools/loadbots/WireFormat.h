#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Torvane::LoadBots {

// The game's request envelope as a bot speaks it: the parameters in "enc" (AES-128-CBC under the
// request key, Base64), the reply's "data.enc" opened the same way. Bots add the members the
// client sends with every request themselves.
class WireFormat {
public:
    using Json = nlohmann::ordered_json;

    // `requestKey` as the "request_key" setting, at most 16 bytes.
    explicit WireFormat(std::string_view requestKey);

    std::string Body(const Json& parameters) const;
    // {"error", "message", "data"} with "data" decrypted; throws std::runtime_error for a reply
    // that is not the envelope's.
    Json OpenReply(std::string_view body) const;

private:
    std::string _key;  // also the IV
};

}  // namespace Torvane::LoadBots
