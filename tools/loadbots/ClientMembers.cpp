/*
 * Builds the members a bot's requests share, makes their random ids, and works out how many coins
 * a game of a given length can claim.
 */
#include "tools/loadbots/ClientMembers.h"

#include <cmath>
#include <cstdio>

namespace Torvane::LoadBots {
namespace {

// Seconds from 0001-01-01 to 1970-01-01: the envelope's "ts" counts from the former.
constexpr std::int64_t kTicksEpochOffsetSeconds = 62'135'596'800;

}  // namespace

void ClientMembers::AddTo(nlohmann::ordered_json& parameters, std::mt19937_64& random) const {
    // Before sign-in the member is left out altogether, not sent empty.
    if (!token.empty()) {
        parameters["token"] = token;
    }
    parameters["ts"] = unixSeconds + kTicksEpochOffsetSeconds;
    parameters["platform"] = "linuxplayer";
    parameters["version"] = "1.0.0";
    parameters["deviceID"] = deviceId;
    parameters["lang"] = "en";
    parameters["request_id"] = NewRequestId(random);
}

std::string NewRequestId(std::mt19937_64& random) {
    // Room for 32 digits and the terminating zero; `%016llx` keeps leading zeros, so the length
    // does not vary.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// Only whole pairs of seconds count: 5 s gives 10 * (1 + 2) = 30, and 1.9 s gives 10.
std::int64_t PlausibleCoins(double seconds) { return 10 * (1 + static_cast<std::int64_t>(std::floor(seconds / 2))); }

}  // namespace Torvane::LoadBots
