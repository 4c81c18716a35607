#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Vector3.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Torvane::Game {

// One coin or token picture of a payout on the overlay canvas, in screen pixels (y up from the
// bottom-left corner): it bursts out around the middle of the screen, then flies to where the game
// page shows that total, turning upright and shrinking, and disappears.
class FlyCoin : public Engine::Component {
public:
    static constexpr std::string_view kCoinSymbol = "coin";
    // What each entry of `sprites` shows.
    static constexpr std::array<std::string_view, 5> kSymbols{"coin", "wbtc", "weth", "matic", "usdt"};
    static constexpr double kBurstSeconds = 0.3;
    static constexpr double kFlightSeconds = 0.5;
    static constexpr double kShrinkSeconds = 1;

    // Sprite keys, one per symbol of kSymbols.
    std::array<std::string, kSymbols.size()> sprites;

    // Starts the flight for a payout of `symbol` ("coin" for coins); any other symbol keeps the
    // template's own picture and flies to the screen's bottom-left corner.
    void InitFlyCoin(std::string symbol);

    const std::string& Symbol() const { return _symbol; }
    Engine::Vector3 TargetPosition() const { return _targetPos; }

private:
    void FlyToTarget();

    std::string _symbol;
    Engine::Vector3 _targetPos;
};

}  // namespace Torvane::Game
