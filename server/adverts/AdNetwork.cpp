/*
 * Plays an ad network over HTTP: it hands out a video, notes its start and, once it has run its
 * length, signs a reward and delivers it. Handle picks the step from the path and runs it under
 * one mutex, which guards the impression map. The steps share an Impression record and must come
 * in the order fill, start, complete, because each checks what the one before left there. The
 * helpers throw Refusal, so they have to run inside the JsonHttp::Answer call.
 */
#include "server/adverts/AdNetwork.h"

#include "engine/core/Device.h"
#include "server/http/JsonHttp.h"

#include <cmath>
#include <limits>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxIdBytes = 64;
constexpr std::int64_t kMicros = 1'000'000;
constexpr std::int64_t kKeptMicros = 86'400 * kMicros;

using JsonHttp::Refusal;

std::string Identifier(const Json& body, const char* name) {
    const auto found = body.find(name);
    // The type is tested before get_ref, which throws on a value that is not a string. The allowed
    // characters leave out the line feed, the separator in AdReward::SignedText, so an identifier
    // cannot shift the signed fields.
    if (found == body.end() || !found->is_string() || found->get_ref<const std::string&>().empty() ||
        found->get_ref<const std::string&>().size() > kMaxIdBytes ||
        found->get_ref<const std::string&>().find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") != std::string::npos) {
        throw Refusal(400, std::string("\"") + name + "\" must be an identifier of 1 to " +
                               std::to_string(kMaxIdBytes) + " characters of A-Z a-z 0-9 - _ .");
    }
    return found->get<std::string>();
}

std::int64_t UserId(const Json& body) {
    const auto found = body.find("user_id");
    if (found == body.end() || !found->is_number_integer() || found->get<std::int64_t>() < 1 ||
        (found->is_number_unsigned() &&
         found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        throw Refusal(400, "\"user_id\" must be a whole number from 1");
    }
    return found->get<std::int64_t>();
}

}  // namespace

// The length is rounded to whole microseconds, so that later sums are exact integers: 2.5 seconds
// becomes 2500000.
AdNetwork::AdNetwork(AdNetworkKey key, double videoSeconds, Deliver deliver)
    : _key(std::move(key)),
      _videoMicros(static_cast<std::int64_t>(std::llround(videoSeconds * kMicros))),
      _deliver(std::move(deliver)) {}

std::optional<HttpReply> AdNetwork::Handle(const HttpRequest& request, std::int64_t nowMicros) {
    const std::string_view path = JsonHttp::PathOf(request.target);
    if (!path.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view step = path.substr(kPrefix.size());
    using Step = HttpReply (AdNetwork::*)(const Json&, std::int64_t);
    // An unknown step under the prefix still belongs to this handler and gets a 404, whereas a
    // path outside the prefix is left to others.
    const Step handler = step == "fill"       ? &AdNetwork::Fill
                         : step == "start"    ? &AdNetwork::Start
                         : step == "complete" ? &AdNetwork::Complete
                                              : nullptr;
    return JsonHttp::Answer([&] {
        if (handler == nullptr) {
            throw Refusal(404, "the ad network has fill, start and complete");
        }
        if (request.method != "POST") {
            throw Refusal(405, "the ad network's steps are posted");
        }
        const Json body = JsonHttp::ObjectOf(request);
        // The body is parsed before the lock is taken, so other requests do not wait for that. The
        // lock is held through the whole step, including the _deliver call in Complete: _deliver
        // must not call Handle again, as std::mutex is not recursive.
        std::lock_guard lock(_mutex);
        return (this->*handler)(body, nowMicros);
    });
}

HttpReply AdNetwork::Fill(const Json& body, std::int64_t nowMicros) {
    const std::string placementId = Identifier(body, "placement_id");
    // Room is made before the size test; when no entry is old enough to go, the map stays full and
    // the caller gets a 503.
    ForgetOld(nowMicros);
    if (_impressions.size() >= kMaxImpressions) {
        return JsonHttp::Error(503, "the ad network has no video to give now");
    }
    const std::string impressionId = Engine::MakeUuid();
    _impressions[impressionId] = {placementId, nowMicros, {}, {}, {}};
    return JsonHttp::Reply(200, {{"impression_id", impressionId},
                                 {"placement_id", placementId},
                                 {"video_seconds", static_cast<double>(_videoMicros) / kMicros}});
}

HttpReply AdNetwork::Start(const Json& body, std::int64_t nowMicros) {
    Impression& impression = Named(body);
    // Both fields are checked before the record changes, so a refused user id leaves the
    // impression ready to be started.
    const std::int64_t userId = UserId(body);
    if (impression.startedAtMicros) {
        return JsonHttp::Error(409, "the video of this impression was started before");
    }
    impression.userId = userId;
    impression.startedAtMicros = nowMicros;
    return JsonHttp::Reply(200, {{"impression_id", body["impression_id"]}, {"started", true}});
}

HttpReply AdNetwork::Complete(const Json& body, std::int64_t nowMicros) {
    Impression& impression = Named(body);
    if (!impression.startedAtMicros) {
        return JsonHttp::Error(409, "the video of this impression was not started");
    }
    // A 30-second video started at 100 s has 18 s left at 112 s and is answered with 425; from 130
    // s on nothing is left and the reward goes out.
    const std::int64_t left = *impression.startedAtMicros + _videoMicros - nowMicros;
    if (left > 0) {
        return JsonHttp::Reply(
            425, {{"error", "the video is still playing"}, {"seconds_left", static_cast<double>(left) / kMicros}});
    }
    const std::string impressionId = body["impression_id"];
    // The time is fixed at the first completion, so a repeat after a failed delivery signs the
    // same values. RewardConfirmations::Receive refuses a known impression whose time differs.
    if (!impression.rewardedAt) {
        impression.rewardedAt = nowMicros / kMicros;
    }
    // Start sets userId together with startedAtMicros, which was tested above, so it has a value
    // here.
    AdReward reward{impressionId, impression.placementId, *impression.userId, *impression.rewardedAt, {}};
    reward.signature = _key.Sign(reward.SignedText());
    if (const auto refused = _deliver(reward, nowMicros / kMicros)) {
        return JsonHttp::Error(502, "the game server refused the reward: " + *refused);
    }
    return JsonHttp::Reply(200, {{"impression_id", impressionId}, {"rewarded", true}});
}

// The reference points into the map and lasts until its entry is erased, so it must not be used
// after the lock is released.
AdNetwork::Impression& AdNetwork::Named(const Json& body) {
    const auto found = _impressions.find(Identifier(body, "impression_id"));
    if (found == _impressions.end()) {
        throw Refusal(404, "the ad network knows no such impression");
    }
    return found->second;
}

void AdNetwork::ForgetOld(std::int64_t nowMicros) {
    if (_impressions.size() < kMaxImpressions) {
        return;
    }
    std::erase_if(_impressions,
                  [&](const auto& entry) { return nowMicros - entry.second.filledAtMicros > kKeptMicros; });
}

}  // namespace Torvane::DevServer
