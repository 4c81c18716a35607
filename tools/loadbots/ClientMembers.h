#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>

namespace Torvane::LoadBots {

// What the client sends with every request, after the endpoint's own members.
struct ClientMembers {
    std::string token;     // the login token; empty before sign-in
    std::string deviceId;  // the device's identifier
    std::int64_t unixSeconds = 0;

    // Appends the members to `parameters`, with a fresh "request_id" of 128 bits from `random`.
    void AddTo(nlohmann::ordered_json& parameters, std::mt19937_64& random) const;
};

// 128 random bits as 32 hex digits: a request's "request_id", made once per call.
std::string NewRequestId(std::mt19937_64& random);

// Coins a game of `seconds` surely can have paid: one barrel at once, then one at most every two
// seconds, each worth more than 10 coins.
std::int64_t PlausibleCoins(double seconds);

}  // namespace Torvane::LoadBots
