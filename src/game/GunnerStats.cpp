#include "src/game/GunnerStats.h"

namespace Torvane::Game {
namespace {

GunnerStats gStats;

}  // namespace

GunnerStats GunnerStats::Read() { return gStats; }

void GunnerStats::Store(const GunnerStats& stats) { gStats = stats; }

}  // namespace Torvane::Game
