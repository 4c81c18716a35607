#pragma once

#include "tools/loadbots/Bot.h"
#include "tools/loadbots/PhaseFigures.h"
#include "tools/loadbots/WireFormat.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// Bots against one server over libcurl's multi interface on one thread: each bot has its own
// handle and keep-alive connection and one request in flight at a time, so N bots are N clients.
class BotLane {
public:
    struct Options {
        std::string origin;
        std::filesystem::path caFile;
        std::string requestKey;
        int firstBot = 0;  // the bots' numbers, which name their devices
        int bots = 8;
        BotPlan plan;
        std::chrono::steady_clock::time_point start;     // the clock the figures' times are on
        std::chrono::steady_clock::time_point deadline;  // nothing new is sent after it
    };

    explicit BotLane(Options options);
    ~BotLane();
    BotLane(const BotLane&) = delete;
    BotLane& operator=(const BotLane&) = delete;

    // Every bot of the lane through `phase`, until all are done or the deadline has passed.
    PhaseFigures Run(Phase phase);

private:
    struct Connection;

    double Now() const;
    void Send(Connection& connection);
    void Finish(Connection& connection, bool transportOk, PhaseFigures& figures);

    Options _options;
    WireFormat _wire;
    void* _multi = nullptr;  // CURLM
    std::vector<std::unique_ptr<Connection>> _connections;
};

}  // namespace Torvane::LoadBots
