#pragma once

#include <nlohmann/json.hpp>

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
class Bot {
public:
    using Json = nlohmann::ordered_json;

    struct Request {
        std::string path;
        Json parameters;
    };

    Bot(std::string deviceId, const BotPlan& plan);

    void BeginPhase(Phase phase);
    bool PhaseDone() const { return _steps.empty(); }
    // Wall-clock seconds (of the run's clock) before which the next request must wait.
    double ReadyAt() const { return _readyAt; }
    // The next request of the phase; call only while the phase is not done.
    Request TakeNext();
    // The server's reply to the request last taken, opened (nothing for a failed transport), at
    // run time `now`.
    void OnReply(const std::optional<Json>& reply, double now);

private:
    struct Step {
        std::string path;
        double pauseBefore = 0;
    };

    Json Parameters(const std::string& path);
    // 128 random bits in hex, made once per request as the client does.
    std::string RequestId();
    // Coins a game of `gameSeconds` can surely have paid: one barrel at once, then one at most
    // every two seconds, each worth more than 10 coins.
    std::int64_t PlausibleCoins() const;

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
