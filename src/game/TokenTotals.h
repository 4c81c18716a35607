#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::Game {

// Token amounts of one game by symbol, in the order the symbols were first collected: the order
// the game is settled in.
using TokenTotals = nlohmann::ordered_map<std::string, float>;

}  // namespace Torvane::Game
