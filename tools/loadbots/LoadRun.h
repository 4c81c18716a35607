#pragma once

#include "tools/loadbots/Agent.h"
#include "tools/loadbots/PhaseFigures.h"
#include "tools/loadbots/WireFormat.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// Agents against one server over libcurl's multi interface on one thread: each agent has its own
// handle and keep-alive connection and one request in flight at a time, so N agents are N clients.
class LoadRun {
public:
    // A pace clock the run moves itself, in seconds: when no request is in flight and every agent
    // with requests left waits, it jumps to the earliest ReadyAt instead of waiting for it. A dev
    // server on the same clock then takes a game as long as its pause, however fast it went.
    struct JumpingClock {
        std::function<double()> now;
        std::function<void(double)> jumpTo;
    };

    struct Options {
        std::string origin;
        std::filesystem::path caFile;
        std::string requestKey;
        std::chrono::steady_clock::time_point deadline;  // nothing new is sent after it
        // The agents' pace clock; without one it is the run's wall clock, waited on.
        std::optional<JumpingClock> pace;
    };

    explicit LoadRun(Options options);
    ~LoadRun();
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    // Drives `agent` from the next Run on; it must outlive the run.
    void Add(Agent& agent);
    // Every agent through the phase each was given, until all are done or the deadline has
    // passed; the figures carry the name `phase`.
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
    std::chrono::steady_clock::time_point _start;
};

}  // namespace Torvane::LoadBots
