#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// One call of an endpoint: the request's decrypted parameters and the server's time when it arrived.
class EndpointRequest {
public:
    EndpointRequest(const nlohmann::ordered_json& parameters, std::int64_t unixMicros)
        : _parameters(parameters), _unixMicros(unixMicros) {}

    const nlohmann::ordered_json& Parameters() const { return _parameters; }
    std::int64_t UnixMicros() const { return _unixMicros; }

    // The text parameter `name`; refused with InvalidParameter when missing or not a text.
    const std::string& Text(std::string_view name) const;

private:
    const nlohmann::ordered_json& _parameters;
    std::int64_t _unixMicros;
};

}  // namespace Torvane::DevServer
