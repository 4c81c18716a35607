#pragma once

#include "server/endpoints/GameServices.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Torvane::DevServer {

// The "user" record the client reads in the account, the ranks and the team's records: avatar,
// nickname and id.
nlohmann::ordered_json UserRecord(const GameServices& services, std::int64_t userId);

}  // namespace Torvane::DevServer
