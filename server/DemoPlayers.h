#pragma once

#include <cstdint>

namespace Torvane::DevServer {

class IdentityProvider;
struct GameServices;

// Gives each identity account that has demo progress in the settings a game account standing
// there, unless it has one already (seeded before, or played): a server that starts with other
// players to rank against.
void SeedDemoPlayers(GameServices& services, const IdentityProvider& identity, std::int64_t now);

}  // namespace Torvane::DevServer
