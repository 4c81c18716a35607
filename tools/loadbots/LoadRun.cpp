#include "tools/loadbots/LoadRun.h"

#include <curl/curl.h>

#include <algorithm>
#include <thread>

namespace Torvane::LoadBots {

LoadRun::LoadRun(Options options) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const auto start = std::chrono::steady_clock::now();
    const int lanes = std::clamp(options.threads, 1, std::max(1, options.bots));
    for (int lane = 0, firstBot = 0; lane < lanes; ++lane) {
        // The bots split as evenly as they go.
        const int bots = options.bots / lanes + (lane < options.bots % lanes ? 1 : 0);
        _lanes.push_back(std::make_unique<BotLane>(BotLane::Options{.origin = options.origin,
                                                                    .caFile = options.caFile,
                                                                    .requestKey = options.requestKey,
                                                                    .firstBot = firstBot,
                                                                    .bots = bots,
                                                                    .plan = options.plan,
                                                                    .start = start,
                                                                    .deadline = options.deadline}));
        firstBot += bots;
    }
}

LoadRun::~LoadRun() {
    _lanes.clear();
    curl_global_cleanup();
}

PhaseFigures LoadRun::Run(Phase phase) {
    std::vector<PhaseFigures> figures(_lanes.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < _lanes.size(); ++i) {
            threads.emplace_back([this, phase, i, &figures] { figures[i] = _lanes[i]->Run(phase); });
        }
    }
    PhaseFigures all = std::move(figures.front());
    for (std::size_t i = 1; i < figures.size(); ++i) {
        all.Add(figures[i]);
    }
    return all;
}

}  // namespace Torvane::LoadBots
