#pragma once

#include "server/http/HttpHandler.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Plain JSON over HTTP, for the services the dev server plays beside the game API (the identity
// provider, the ad network): no envelope, the HTTP status says how it went.
namespace Torvane::DevServer::JsonHttp {

// A request a service refuses: the HTTP status and what is wrong.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

HttpReply Reply(int status, const nlohmann::ordered_json& body);
// {"error": message}
HttpReply Error(int status, std::string_view message);
// What `handle` replies, or the Error of the Refusal it throws.
HttpReply Answer(const std::function<HttpReply()>& handle);
// The body as a JSON object; throws Refusal (400) for anything else.
nlohmann::ordered_json ObjectOf(const HttpRequest& request);
// The path of a request target, without its query.
std::string_view PathOf(std::string_view target);

}  // namespace Torvane::DevServer::JsonHttp
