#pragma once

#include "server/store/GrantLedger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string_view>

namespace Torvane::DevServer {

// Runs `grant` once per scope, player and key, and keeps its reply: a repeat with the same
// content gets that reply again (a retry after a lost reply is harmless), other content is
// refused with Conflict and the player-facing `otherContent`.
nlohmann::ordered_json GrantOnce(GrantLedger& ledger, std::string_view scope, std::int64_t userId, std::string_view key,
                                 const nlohmann::ordered_json& content, std::int64_t now, std::string_view otherContent,
                                 const std::function<nlohmann::ordered_json()>& grant);

}  // namespace Torvane::DevServer
