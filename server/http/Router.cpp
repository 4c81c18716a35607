/*
 * Maps request paths to file handlers or to endpoints whose requests and replies travel in an
 * envelope. Open does the part before the endpoint, matching the path and opening the envelope,
 * and yields either a Call or a finished reply; Run takes the Call, invokes the endpoint and seals
 * the outcome. Handle does both in a row. Add and AddFiles change the tables that the const
 * methods read without a lock, so they belong before the first request.
 */
#include "server/http/Router.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using Engine::Log;

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

std::string Describe(std::string_view path, ErrorCode code, std::string_view message) {
    constexpr std::size_t kShownPathBytes = 200;
    std::string text =
        "devserver " + Log::Printable(path, kShownPathBytes) + ": error " + std::to_string(static_cast<int>(code));
    if (!message.empty()) {
        text += ", " + std::string(message);
    }
    return text;
}

}  // namespace

Router::Router(Envelope envelope, Clock clock) : _envelope(std::move(envelope)), _clock(std::move(clock)) {}

void Router::Add(std::string path, Endpoint endpoint) {
    // Checked first because emplace would quietly keep the old endpoint and drop the new one.
    if (_endpoints.contains(path)) {
        throw std::logic_error("the endpoint " + path + " is added twice");
    }
    _endpoints.emplace(std::move(path), std::move(endpoint));
}

void Router::AddFiles(std::string prefix, HttpHandler handler) {
    _files.emplace_back(std::move(prefix), std::move(handler));
}

HttpReply Router::Handle(const HttpRequest& request) const {
    auto opened = Open(request);
    // A reply at this stage is final: a file, or a refusal that reached no endpoint.
    if (auto* reply = std::get_if<HttpReply>(&opened)) {
        return std::move(*reply);
    }
    return Run(std::get<Call>(opened));
}

bool Router::Serves(std::string_view target) const {
    const std::string path(PathOf(target));
    // Applies the same path rules as Open but not the method, so a GET for an endpoint's path
    // still counts as served and gets its 405 from Open.
    return _endpoints.contains(path) ||
           std::any_of(_files.begin(), _files.end(), [&](const auto& files) { return path.starts_with(files.first); });
}

std::variant<Router::Call, HttpReply> Router::Open(const HttpRequest& request) const {
    std::string path(PathOf(request.target));
    // Prefixes are tried in the order they were added, ahead of the endpoints, so an endpoint
    // under a file prefix is not reached. The method is left to the file handler.
    for (const auto& [prefix, files] : _files) {
        if (path.starts_with(prefix)) {
            return files(request);
        }
    }
    const auto found = _endpoints.find(path);
    if (found == _endpoints.end()) {
        return Reply(404, ErrorCode::UnknownEndpoint, "there is no endpoint " + path);
    }
    if (request.method != "POST") {
        return Reply(405, ErrorCode::BadRequest, path + " takes POST, not " + request.method);
    }
    try {
        return Call{std::move(path), &found->second, _envelope.Open(request.body)};
    } catch (const EnvelopeError& error) {
        Log::Warning(Describe(path, ErrorCode::BadRequest, error.what()));
        return Reply(200, ErrorCode::BadRequest, std::string("cannot read the request: ") + error.what());
    }
}

HttpReply Router::Run(const Call& call) const {
    const std::string& path = call.path;
    try {
        Json data = (*call.endpoint)(EndpointRequest(path, call.parameters, _clock()));
        // Thrown inside the try on purpose: a result of the wrong type is logged and answered as
        // an internal error, like other failures of the endpoint.
        if (!data.is_object()) {
            throw std::logic_error("the endpoint returned a JSON " + std::string(data.type_name()) + ", not an object");
        }
        Log::Info(Describe(path, ErrorCode::None, {}));
        return Reply(200, ErrorCode::None, "", data);
    } catch (const EndpointError& error) {
        // A refusal is an expected outcome, so it is logged as information and its message goes to
        // the client.
        Log::Info(Describe(path, error.Code(), error.what()));
        return Reply(200, error.Code(), error.what());
    } catch (const std::exception& error) {
        // The cause goes to the log only; the client learns just that the path failed.
        Log::Error(Describe(path, ErrorCode::InternalError, error.what()));
        return Reply(200, ErrorCode::InternalError, "the server failed on " + path);
    }
}

// Seals refusals as well as results, so a 404 or 405 from the router also carries an envelope;
// file replies do not pass through here.
HttpReply Router::Reply(int status, ErrorCode code, std::string_view message, const Json& data) const {
    HttpReply reply;
    reply.status = status;
    reply.body = _envelope.Seal(static_cast<int>(code), message, data);
    return reply;
}

}  // namespace Torvane::DevServer
