#pragma once

#include "server/adverts/AdNetworkKey.h"
#include "server/adverts/AdReward.h"
#include "server/http/HttpHandler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// The ad network of rewarded videos, played by the dev server as a party of its own beside the
// game server, in plain JSON (docs/devserver.md):
//   POST /adnetwork/fill      {"placement_id"}             a video for the placement: its impression
//   POST /adnetwork/start     {"impression_id", "user_id"} the video starts playing for the player
//   POST /adnetwork/complete  {"impression_id"}            the video was watched to its end
// Only once the video's length has passed on the network's clock since its start does the network
// sign the reward with its own key and hand it to the game server (`deliver`), which checks the
// signature with the network's public key. Impressions live in memory: at most kMaxImpressions,
// and when full those filled over a day ago are forgotten.
class AdNetwork {
public:
    // Nothing when the game server took the reward, otherwise its reason.
    using Deliver = std::function<std::optional<std::string>(const AdReward& reward, std::int64_t nowSeconds)>;

    static constexpr std::string_view kPrefix = "/adnetwork/";
    static constexpr std::size_t kMaxImpressions = 100'000;

    AdNetwork(AdNetworkKey key, double videoSeconds, Deliver deliver);

    // The raw Ed25519 key that checks the network's signatures.
    const std::string& PublicKey() const { return _key.PublicKey(); }

    // Nothing for a request to another path. Safe from any thread.
    std::optional<HttpReply> Handle(const HttpRequest& request, std::int64_t nowMicros);

private:
    struct Impression {
        std::string placementId;
        std::int64_t filledAtMicros = 0;
        std::optional<std::int64_t> userId;
        std::optional<std::int64_t> startedAtMicros;
        std::optional<std::int64_t> rewardedAt;  // Unix seconds, once signed
    };

    HttpReply Fill(const nlohmann::ordered_json& body, std::int64_t nowMicros);
    HttpReply Start(const nlohmann::ordered_json& body, std::int64_t nowMicros);
    HttpReply Complete(const nlohmann::ordered_json& body, std::int64_t nowMicros);
    // The impression named by the body's "impression_id"; throws a refusal reply.
    Impression& Named(const nlohmann::ordered_json& body);
    void ForgetOld(std::int64_t nowMicros);

    AdNetworkKey _key;
    std::int64_t _videoMicros;
    Deliver _deliver;
    std::mutex _mutex;
    std::map<std::string, Impression, std::less<>> _impressions;
};

}  // namespace Torvane::DevServer
