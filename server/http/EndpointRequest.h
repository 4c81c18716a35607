#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// One call of an endpoint: its path, the request's decrypted parameters and the server's time when
// it arrived.
// The readers refuse a parameter that is missing or malformed with InvalidParameter, naming it.
class EndpointRequest {
public:
    EndpointRequest(std::string_view path, const nlohmann::ordered_json& parameters, std::int64_t unixMicros)
        : _path(path), _parameters(parameters), _unixMicros(unixMicros) {}

    std::string_view Path() const { return _path; }
    const nlohmann::ordered_json& Parameters() const { return _parameters; }
    std::int64_t UnixMicros() const { return _unixMicros; }
    std::int64_t UnixSeconds() const;

    // The text parameter `name`.
    const std::string& Text(std::string_view name) const;
    // The same, refused when longer than `maxBytes` (or empty, unless `mayBeEmpty`).
    const std::string& Text(std::string_view name, std::size_t maxBytes, bool mayBeEmpty = false) const;
    // Nothing when the parameter is missing.
    std::optional<std::string> OptionalText(std::string_view name, std::size_t maxBytes) const;
    // A JSON integer from `min` to `max`.
    std::int64_t Integer(std::string_view name, std::int64_t min, std::int64_t max) const;
    const nlohmann::ordered_json& Array(std::string_view name) const;

private:
    std::string_view _path;
    const nlohmann::ordered_json& _parameters;
    std::int64_t _unixMicros;
};

}  // namespace Torvane::DevServer
