#include "server/adverts/AdNetwork.h"

#include "server/Crypto.h"
#include "server/adverts/AdImpressions.h"
#include "server/http/JsonHttp.h"
#include "server/store/Database.h"
#include "server/store/Transaction.h"

#include <limits>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxIdBytes = 64;

bool IsIdentifier(const Json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= kMaxIdBytes &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") ==
               std::string::npos;
}

// A whole number that fits 64 bits (positive ones are parsed as unsigned).
bool IsWhole(const Json& value) {
    return value.is_number_integer() &&
           (!value.is_number_unsigned() ||
            value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

AdNetwork::AdNetwork(Database& database, std::string secret, std::int64_t confirmWithinSeconds)
    : _database(database), _secret(std::move(secret)), _confirmWithinSeconds(confirmWithinSeconds) {}

std::string AdNetwork::Signature(std::string_view secret, const Reward& reward) {
    const std::string message = reward.impressionId + "\n" + reward.placementId + "\n" + std::to_string(reward.userId) +
                                "\n" + std::to_string(reward.rewardedAt);
    return Crypto::Hex(Crypto::HmacSha256(secret, message));
}

std::optional<HttpReply> AdNetwork::Handle(const HttpRequest& request, std::int64_t now) {
    if (JsonHttp::PathOf(request.target) != kPath) {
        return std::nullopt;
    }
    if (request.method != "POST") {
        return JsonHttp::Error(405, "confirmations are posted");
    }
    return Confirm(request, now);
}

HttpReply AdNetwork::Confirm(const HttpRequest& request, std::int64_t now) {
    if (_secret.empty()) {
        return JsonHttp::Error(503, "the server has no ad-network secret, so it accepts no confirmation");
    }
    const auto body = JsonHttp::ObjectOf(request);
    if (!body || !IsIdentifier(body->value("impression_id", Json())) ||
        !IsIdentifier(body->value("placement_id", Json())) || !IsWhole(body->value("user_id", Json())) ||
        !IsWhole(body->value("rewarded_at", Json())) || !body->value("signature", Json()).is_string()) {
        return JsonHttp::Error(400,
                               "a confirmation is {\"impression_id\", \"placement_id\": identifiers of 1 to 64 "
                               "characters, \"user_id\", \"rewarded_at\": whole numbers, \"signature\": text}");
    }
    const Reward reward{(*body)["impression_id"], (*body)["placement_id"], (*body)["user_id"], (*body)["rewarded_at"]};
    if (!Crypto::ConstantTimeEqual((*body)["signature"].get<std::string>(), Signature(_secret, reward))) {
        return JsonHttp::Error(401, "the signature does not match");
    }
    if (reward.rewardedAt < now - _confirmWithinSeconds || reward.rewardedAt > now + _confirmWithinSeconds) {
        return JsonHttp::Error(
            400, "the reward was not earned within " + std::to_string(_confirmWithinSeconds) + " s of now");
    }
    Transaction transaction(_database, Transaction::Kind::Write);
    if (!_database.SelectInt("SELECT 1 FROM users WHERE id = ?1", reward.userId)) {
        return JsonHttp::Error(404, "there is no user " + std::to_string(reward.userId));
    }
    AdImpressions impressions(_database);
    if (const auto known = impressions.Find(reward.impressionId)) {
        const bool same = known->userId == reward.userId && known->placementId == reward.placementId &&
                          known->rewardedAt == reward.rewardedAt;
        if (!same) {
            return JsonHttp::Error(409, "the impression " + reward.impressionId + " was confirmed otherwise before");
        }
    } else {
        impressions.Confirm({reward.impressionId, reward.userId, reward.placementId, reward.rewardedAt, {}}, now);
    }
    transaction.Commit();
    return JsonHttp::Reply(200, {{"impression_id", reward.impressionId}, {"confirmed", true}});
}

}  // namespace Torvane::DevServer
