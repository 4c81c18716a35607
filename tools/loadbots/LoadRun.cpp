/*
 * Spreads agents over lanes and runs one phase at a time on all of them, one thread per lane, then
 * merges the lanes' figures. Agents are added between runs, since Add changes lanes that a running
 * phase uses. The curl library is set up before the first lane is made and torn down after the
 * last is gone.
 */
#include "tools/loadbots/LoadRun.h"

#include <curl/curl.h>

#include <stdexcept>
#include <thread>

namespace Torvane::LoadBots {

LoadRun::LoadRun(Options options) {
    if (options.lanes < 1 || (options.pace && options.lanes != 1)) {
        throw std::invalid_argument("a load run takes 1 lane or more, and exactly 1 on a jumping clock, not " +
                                    std::to_string(options.lanes));
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // One start for all lanes, so that their times share a zero and can be merged.
    const auto start = std::chrono::steady_clock::now();
    for (int lane = 0; lane < options.lanes; ++lane) {
        _lanes.push_back(std::make_unique<AgentLane>(AgentLane::Options{.origin = options.origin,
                                                                        .caFile = options.caFile,
                                                                        .requestKey = options.requestKey,
                                                                        .start = start,
                                                                        .deadline = options.deadline,
                                                                        .pace = options.pace}));
    }
}

LoadRun::~LoadRun() {
    // Members are destroyed after this body, so without this the lanes would outlive curl's global
    // state.
    _lanes.clear();
    curl_global_cleanup();
}

void LoadRun::Add(Agent& agent) {
    // The agents split as evenly as they go.
    _lanes[_added++ % _lanes.size()]->Add(agent);
}

PhaseFigures LoadRun::Run(const std::string& phase) {
    std::vector<PhaseFigures> figures(_lanes.size());
    {
        // The first lane runs on the caller's thread, every other on one of its own.
        std::vector<std::jthread> others;
        // Each thread writes only its own slot, and the jthreads join at the closing brace, so the
        // merge below reads finished figures.
        for (std::size_t i = 1; i < _lanes.size(); ++i) {
            others.emplace_back([this, &phase, &figures, i] { figures[i] = _lanes[i]->Run(phase); });
        }
        figures.front() = _lanes.front()->Run(phase);
    }
    PhaseFigures all = std::move(figures.front());
    for (std::size_t i = 1; i < figures.size(); ++i) {
        all.Add(figures[i]);
    }
    return all;
}

}  // namespace Torvane::LoadBots
