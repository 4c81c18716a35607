#pragma once

#include "tools/loadbots/Agent.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

namespace Torvane::LoadBots {

// The phases of a load run; every bot finishes one before any starts the next.
enum class Phase { SignIn, Play, Spend, Read };
const char* NameOf(Phase phase);

// How much each bot does.
struct BotPlan {
    int games = 2;             // game_start and game_settle pairs (a new player has 10 energy)
    double gameSeconds = 2.0;  // wall-clock seconds between the two: the server checks the result against them
    int spends = 20;           // the two level-ups, then buy_equipment
    int reads = 100;           // user/info and player_info in turn
};

// One headless player: a device of its own, signed in as a guest, playing, settling, spending
// and reading as the client does, one request at a time.
// Its pauses are on the run's wall clock.
class Bot : public Agent {
public:
    Bot(std::string deviceId, const BotPlan& plan);

    void BeginPhase(Phase phase);
    bool PhaseDone() const override { return _steps.empty(); }
    double ReadyAt() const override { return _readyAt; }
    Request TakeNext() override;
    void OnReply(const std::optional<Json>& reply, double now) override;

private:
    struct Step {
        std::string path;
        double pauseBefore = 0;
    };

    Json Parameters(const std::string& path);

    std::string _deviceId;
    BotPlan _plan;
    std::deque<Step> _steps;
    std::string _inFlight;
    double _readyAt = 0;
    std::string _token;
    std::int64_t _gameLogId = 0;
    std::mt19937_64 _random;
};

}  // namespace Torvane::LoadBots
