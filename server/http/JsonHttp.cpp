/*
 * Builds JSON replies and reads JSON request bodies for services that answer with plain HTTP
 * statuses. Code run inside Answer can throw Refusal at any depth, as ObjectOf does, and it
 * becomes an error reply.
 */
#include "server/http/JsonHttp.h"

#include "engine/core/JsonText.h"

namespace Torvane::DevServer::JsonHttp {

using Json = nlohmann::ordered_json;

HttpReply Reply(int status, const Json& body) {
    HttpReply reply;
    reply.status = status;
    // Invalid UTF-8 is replaced with U+FFFD; the default handler would throw instead.
    reply.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return reply;
}

HttpReply Error(int status, std::string_view message) { return Reply(status, {{"error", message}}); }

HttpReply Answer(const std::function<HttpReply()>& handle) {
    try {
        // Exceptions other than Refusal pass through to the caller.
        return handle();
    } catch (const Refusal& refusal) {
        return Error(refusal.Status(), refusal.what());
    }
}

Json ObjectOf(const HttpRequest& request) {
    Json body;
    try {
        body = Engine::ParseJson(request.body);
    } catch (const Engine::JsonTextError&) {
        // refused below like any other body that is no object
    }
    // After a failed parse the body is still null, so this one check covers both cases.
    if (!body.is_object()) {
        throw Refusal(400, "the body must be a JSON object");
    }
    return body;
}

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace Torvane::DevServer::JsonHttp
