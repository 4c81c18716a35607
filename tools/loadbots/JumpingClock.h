#pragma once

#include <functional>

namespace Torvane::LoadBots {

// A pace clock a load run moves itself, in seconds: when no request is in flight and every agent
// with requests left waits, it jumps to the earliest ReadyAt instead of waiting for it. A dev
// server on the same clock then takes a game as long as its pause, however fast it went.
struct JumpingClock {
    std::function<double()> now;
    std::function<void(double)> jumpTo;
};

}  // namespace Torvane::LoadBots
