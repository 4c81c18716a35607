#pragma once

#include "server/store/GrantLedger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// What is granted once: under `key` of `scope` for the player, asked with `content`.
struct OnceOnly {
    std::string_view scope;  // an endpoint, a kind of reward
    std::int64_t userId = 0;
    std::string key;  // a game log, an impression, a box
    nlohmann::ordered_json content;
    std::int64_t at = 0;            // Unix seconds on the server's clock
    std::string_view otherContent;  // the player-facing refusal of a repeat with other content
};

// Runs `grant` once per scope, player and key, and keeps its reply: a repeat with the same
// content gets that reply again (a retry after a lost reply is harmless), other content is
// refused with Conflict and `otherContent`.
nlohmann::ordered_json GrantOnce(GrantLedger& ledger, const OnceOnly& once,
                                 const std::function<nlohmann::ordered_json()>& grant);

}  // namespace Torvane::DevServer
