#include "platform/AdNetworkClient.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebClient.h"

#include <nlohmann/json.hpp>

namespace Torvane::Platform {
namespace {

using Json = nlohmann::ordered_json;

// The reply's object on a success; otherwise nothing, with the reason logged.
Engine::Task<std::optional<Json>> Post(std::string_view path, const Json& body, std::string what) {
    const auto& settings = Engine::Settings::Current();
    auto request =
        Engine::WebRequest::Post(settings.GetString("dev_origin") + std::string(path), body.dump(), "application/json");
    request.extraCaFile = settings.GetString("ca_file");
    request.timeoutSeconds = AdNetworkClient::kTimeoutSeconds;
    const Engine::WebResponse response = co_await Engine::WebClient::Current().Send(std::move(request));
    if (response.HasReply() && response.IsSuccessStatus()) {
        auto reply = Json::parse(response.body, nullptr, false);
        if (reply.is_object()) {
            co_return reply;
        }
    }
    const std::string why =
        response.HasReply() ? "status " + std::to_string(response.status) + " " + response.body : response.error;
    Engine::Log::Warning("ad network: " + what + " failed (" + why + ")");
    co_return std::nullopt;
}

std::optional<AdNetworkClient::Video> VideoOf(const Json& reply, const std::string& placementId) {
    const auto id = reply.find("impression_id");
    const auto seconds = reply.find("video_seconds");
    if (id == reply.end() || !id->is_string() || seconds == reply.end() || !seconds->is_number() ||
        seconds->get<double>() <= 0) {
        Engine::Log::Warning("ad network: the fill of " + placementId + " has no impression and length");
        return std::nullopt;
    }
    return AdNetworkClient::Video{id->get<std::string>(), seconds->get<double>()};
}

}  // namespace

Engine::Task<std::optional<AdNetworkClient::Video>> AdNetworkClient::Fill(std::string placementId) {
    Json body = Json::object();
    body["placement_id"] = placementId;
    const auto reply = co_await Post(kFillPath, body, "the fill of " + placementId);
    co_return reply ? VideoOf(*reply, placementId) : std::nullopt;
}

Engine::Task<bool> AdNetworkClient::Start(std::string impressionId, std::int64_t userId) {
    Json body = Json::object();
    body["impression_id"] = impressionId;
    body["user_id"] = userId;
    const auto reply = co_await Post(kStartPath, body, "the start of " + impressionId);
    co_return reply.has_value();
}

Engine::Task<bool> AdNetworkClient::Complete(std::string impressionId) {
    Json body = Json::object();
    body["impression_id"] = impressionId;
    const auto reply = co_await Post(kCompletePath, body, "the reward of " + impressionId);
    co_return reply.has_value();
}

}  // namespace Torvane::Platform
