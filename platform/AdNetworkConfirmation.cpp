/*
 * Signs a reward and posts it to the dev server as JSON. Send computes the signature from the same
 * Reward whose four values it puts in the body, so the receiver can rebuild the signed text from
 * what it gets. Only the reply's status decides the result; its body is used just for the warning.
 */
#include "platform/AdNetworkConfirmation.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebClient.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace Torvane::Platform {

std::string AdNetworkConfirmation::Signature(std::string_view secret, const Reward& reward) {
    // The order, the decimal numbers and the absence of a final line feed are all part of what is
    // signed. Changing any of them here alone gives a signature that the other side cannot match.
    // Impression "i1", placement "p1", user 42 and time 1000 give "i1\np1\n42\n1000".
    const std::string message = reward.impressionId + "\n" + reward.placementId + "\n" + std::to_string(reward.userId) +
                                "\n" + std::to_string(reward.rewardedAt);
    // The buffer has room for OpenSSL's largest digest; HMAC sets size to the bytes really
    // written, 32 for SHA-256, so the result has 64 digits.
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &size) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 of the reward confirmation failed");
    }
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, in lower case: the byte 0xA7 becomes "a7".
        hex += kDigits[mac[i] >> 4];
        hex += kDigits[mac[i] & 0x0f];
    }
    return hex;
}

Engine::Task<bool> AdNetworkConfirmation::Send(Reward reward) {
    const auto& settings = Engine::Settings::Current();
    const nlohmann::ordered_json body = {{"impression_id", reward.impressionId},
                                         {"placement_id", reward.placementId},
                                         {"user_id", reward.userId},
                                         {"rewarded_at", reward.rewardedAt},
                                         {"signature", Signature(settings.GetString("ad_network_secret"), reward)}};
    auto request = Engine::WebRequest::Post(settings.GetString("dev_origin") + std::string(kPath), body.dump(),
                                            "application/json");
    request.extraCaFile = settings.GetString("ca_file");
    request.timeoutSeconds = kTimeoutSeconds;
    const Engine::WebResponse response = co_await Engine::WebClient::Current().Send(std::move(request));
    if (response.HasReply() && response.IsSuccessStatus()) {
        co_return true;
    }
    const std::string why =
        response.HasReply() ? "status " + std::to_string(response.status) + " " + response.body : response.error;
    Engine::Log::Warning("ad network: the reward of impression " + reward.impressionId +
                         " was not confirmed to the game server (" + why + ")");
    co_return false;
}

}  // namespace Torvane::Platform
