#pragma once

#include "tools/loadbots/BotLane.h"
#include "tools/loadbots/PhaseFigures.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// N bots against one server, spread over lanes of their own threads so that the client side
// keeps up with a server of several threads; every bot finishes a phase before any starts the
// next.
class LoadRun {
public:
    struct Options {
        std::string origin;
        std::filesystem::path caFile;
        std::string requestKey;
        int bots = 8;
        int threads = 4;  // lanes; never more than bots
        BotPlan plan;
        std::chrono::steady_clock::time_point deadline;  // nothing new is sent after it
    };

    explicit LoadRun(Options options);
    ~LoadRun();
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    // Every bot through `phase`, until all are done or the deadline has passed.
    PhaseFigures Run(Phase phase);

private:
    std::vector<std::unique_ptr<BotLane>> _lanes;
};

}  // namespace Torvane::LoadBots
