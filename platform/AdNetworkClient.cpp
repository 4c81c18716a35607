/*
 * Posts JSON to the ad network's endpoints and reduces each reply to a small result. Every call
 * goes through Post, which takes the origin and CA file from the current settings, and then
 * through ObjectOf, which accepts only a success status with a JSON object as body. The one
 * exception is a "still playing" refusal, which Complete reads itself. The impression id that Fill
 * yields is what Start and Complete are called with.
 */
#include "platform/AdNetworkClient.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebClient.h"

#include <nlohmann/json.hpp>

namespace Torvane::Platform {
namespace {

using Json = nlohmann::ordered_json;

// The status of a completion asked for too early. Complete handles it apart from failures.
constexpr int kStillPlayingStatus = 425;

// The path and body are taken by reference into a coroutine, so they must outlive it. The callers
// await the task in the same expression that makes it, while their body is still in scope.
Engine::Task<Engine::WebResponse> Post(std::string_view path, const Json& body) {
    const auto& settings = Engine::Settings::Current();
    auto request =
        Engine::WebRequest::Post(settings.GetString("dev_origin") + std::string(path), body.dump(), "application/json");
    request.extraCaFile = settings.GetString("ca_file");
    request.timeoutSeconds = AdNetworkClient::kTimeoutSeconds;
    co_return co_await Engine::WebClient::Current().Send(std::move(request));
}

// The reply's object on a success; otherwise nothing, with the reason logged.
std::optional<Json> ObjectOf(const Engine::WebResponse& response, const std::string& what) {
    if (response.HasReply() && response.IsSuccessStatus()) {
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // and so falls through to the warning. An empty body with a success status fails the same
        // way.
        auto reply = Json::parse(response.body, nullptr, false);
        if (reply.is_object()) {
            return reply;
        }
    }
    const std::string why =
        response.HasReply() ? "status " + std::to_string(response.status) + " " + response.body : response.error;
    Engine::Log::Warning("ad network: " + what + " failed (" + why + ")");
    return std::nullopt;
}

std::optional<AdNetworkClient::Video> VideoOf(const Json& reply, const std::string& placementId) {
    const auto id = reply.find("impression_id");
    const auto seconds = reply.find("video_seconds");
    // The types are checked before the values are read, as get() throws on a mismatch. A length of
    // zero or less is refused too.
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
    const auto reply = ObjectOf(co_await Post(kFillPath, body), "the fill of " + placementId);
    co_return reply ? VideoOf(*reply, placementId) : std::nullopt;
}

Engine::Task<bool> AdNetworkClient::Start(std::string impressionId, std::int64_t userId) {
    Json body = Json::object();
    body["impression_id"] = impressionId;
    body["user_id"] = userId;
    co_return ObjectOf(co_await Post(kStartPath, body), "the start of " + impressionId).has_value();
}

Engine::Task<AdNetworkClient::Completion> AdNetworkClient::Complete(std::string impressionId) {
    Json body = Json::object();
    body["impression_id"] = impressionId;
    const Engine::WebResponse response = co_await Post(kCompletePath, body);
    if (response.HasReply() && response.status == kStillPlayingStatus) {
        // The clocks differ by a frame or so; the network's is the one that counts.
        const Json refusal = Json::parse(response.body, nullptr, false);
        // For a body that is no object, end() stands for "not found", so the check below needs no
        // case of its own.
        const auto left = refusal.is_object() ? refusal.find("seconds_left") : refusal.end();
        if (left != refusal.end() && left->is_number() && left->get<double>() > 0) {
            // A reply of 425 with "seconds_left" 0.4 gives secondsLeft 0.4 and logs no warning.
            // Without a positive number it is treated as an ordinary failure below: logged, not
            // rewarded, and secondsLeft stays 0.
            co_return Completion{.rewarded = false, .secondsLeft = left->get<double>()};
        }
    }
    co_return Completion{.rewarded = ObjectOf(response, "the reward of " + impressionId).has_value()};
}

}  // namespace Torvane::Platform
