#pragma once

#include "server/http/HttpHandler.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Plain JSON over HTTP, for the services the dev server plays beside the game API (the identity
// provider, the ad network): no envelope, the HTTP status says how it went.
namespace Torvane::DevServer::JsonHttp {

HttpReply Reply(int status, const nlohmann::ordered_json& body);
// {"error": message}
HttpReply Error(int status, std::string_view message);
// The body as a JSON object; nothing for anything else.
std::optional<nlohmann::ordered_json> ObjectOf(const HttpRequest& request);
// The path of a request target, without its query.
std::string_view PathOf(std::string_view target);

}  // namespace Torvane::DevServer::JsonHttp
