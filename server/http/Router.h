#pragma once

#include "server/http/EndpointError.h"
#include "server/http/EndpointRequest.h"
#include "server/http/Envelope.h"
#include "server/http/HttpHandler.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Torvane::DevServer {

// An endpoint returns the result object that goes, encrypted, into the reply's "data"; it refuses
// a request by throwing EndpointError.
using Endpoint = std::function<nlohmann::ordered_json(const EndpointRequest&)>;

// From a request path to its endpoint, with the envelope opened before and sealed after.
class Router {
public:
    using Clock = std::function<std::int64_t()>;  // Unix microseconds

    Router(Envelope envelope, Clock clock);

    // Throws std::logic_error when the path has an endpoint already.
    void Add(std::string path, Endpoint endpoint);
    // Every request for a path under `prefix` goes to `handler` as it is, without an envelope.
    void AddFiles(std::string prefix, HttpHandler handler);

    // Replies to everything: an envelope that cannot be read or a refused request gets status 200
    // with "error" and "message"; an unknown path 404 and another method than POST 405.
    HttpReply Handle(const HttpRequest& request) const;

    // Handle in two steps, so that reading a request (the envelope's cipher and JSON) can run on
    // another thread than its endpoint. A call of an endpoint, its envelope opened:
    struct Call {
        std::string path;
        const Endpoint* endpoint = nullptr;
        nlohmann::ordered_json parameters;
    };
    // Whether `target` is one of this router's: an endpoint or a file.
    bool Serves(std::string_view target) const;
    // The call the request makes, or the reply it gets without one (a file, a refusal). Safe from
    // any thread.
    std::variant<Call, HttpReply> Open(const HttpRequest& request) const;
    // Runs the call's endpoint and seals its result or refusal.
    HttpReply Run(const Call& call) const;

private:
    HttpReply Reply(int status, ErrorCode code, std::string_view message,
                    const nlohmann::ordered_json& data = nlohmann::ordered_json::object()) const;

    Envelope _envelope;
    Clock _clock;
    std::unordered_map<std::string, Endpoint> _endpoints;
    std::vector<std::pair<std::string, HttpHandler>> _files;
};

}  // namespace Torvane::DevServer
