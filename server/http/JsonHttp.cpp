#include "server/http/JsonHttp.h"

#include "engine/core/JsonText.h"

namespace Torvane::DevServer::JsonHttp {

using Json = nlohmann::ordered_json;

HttpReply Reply(int status, const Json& body) {
    HttpReply reply;
    reply.status = status;
    reply.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return reply;
}

HttpReply Error(int status, std::string_view message) { return Reply(status, {{"error", message}}); }

std::optional<Json> ObjectOf(const HttpRequest& request) {
    try {
        auto body = Engine::ParseJson(request.body);
        return body.is_object() ? std::optional<Json>(std::move(body)) : std::nullopt;
    } catch (const Engine::JsonTextError&) {
        return std::nullopt;
    }
}

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace Torvane::DevServer::JsonHttp
