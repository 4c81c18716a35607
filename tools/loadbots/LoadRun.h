#pragma once

#include "tools/loadbots/Agent.h"
#include "tools/loadbots/AgentLane.h"
#include "tools/loadbots/JumpingClock.h"
#include "tools/loadbots/PhaseFigures.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// Agents against one server, spread over lanes of their own threads so that the client side
// keeps up with a server of several threads; every agent finishes a phase before any starts the
// next.
class LoadRun {
public:
    struct Options {
        std::string origin;
        std::filesystem::path caFile;
        std::string requestKey;
        std::chrono::steady_clock::time_point deadline;  // nothing new is sent after it
        // The agents' pace clock; without one it is the run's wall clock, waited on. A jump is
        // for every agent at once, so a jumping clock takes a single lane.
        std::optional<JumpingClock> pace;
        int lanes = 1;
    };

    explicit LoadRun(Options options);
    ~LoadRun();
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    // Drives `agent` from the next Run on, on the next lane in turn; it must outlive the run.
    // Not while a Run is going.
    void Add(Agent& agent);
    // Every agent through the phase each was given, until all are done or the deadline has
    // passed; the figures carry the name `phase`.
    PhaseFigures Run(const std::string& phase);

private:
    std::vector<std::unique_ptr<AgentLane>> _lanes;
    std::size_t _added = 0;
};

}  // namespace Torvane::LoadBots
