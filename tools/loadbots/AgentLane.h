#pragma once

#include "tools/loadbots/Agent.h"
#include "tools/loadbots/JumpingClock.h"
#include "tools/loadbots/PhaseFigures.h"
#include "tools/loadbots/WireFormat.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// Agents against one server over libcurl's multi interface on one thread: each agent has its own
// handle and keep-alive connection and one request in flight at a time, so N agents are N clients.
class AgentLane {
public:
    struct Options {
        std::string origin;
        std::filesystem::path caFile;
        std::string requestKey;
        std::chrono::steady_clock::time_point start;     // the clock the figures' times are on
        std::chrono::steady_clock::time_point deadline;  // nothing new is sent after it
        // The agents' pace clock; without one it is the wall clock since `start`, waited on.
        std::optional<JumpingClock> pace;
    };

    explicit AgentLane(Options options);
    ~AgentLane();
    AgentLane(const AgentLane&) = delete;
    AgentLane& operator=(const AgentLane&) = delete;

    // Drives `agent` from the next Run on; it must outlive the lane.
    void Add(Agent& agent);
    // Every agent of the lane through the phase each was given, until all are done or the
    // deadline has passed; the figures carry the name `phase`.
    PhaseFigures Run(const std::string& phase);

private:
    struct Connection;

    double Now() const;
    double PaceNow() const;
    void Send(Connection& connection);
    void Finish(Connection& connection, bool transportOk, PhaseFigures& figures);

    Options _options;
    WireFormat _wire;
    void* _multi = nullptr;  // CURLM
    std::vector<std::unique_ptr<Connection>> _connections;
};

}  // namespace Torvane::LoadBots
