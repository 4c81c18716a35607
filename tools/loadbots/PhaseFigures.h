#pragma once

#include <map>
#include <string>
#include <vector>

namespace Torvane::LoadBots {

// What one phase of a load run measured.
struct PhaseFigures {
    std::string phase;
    std::vector<double> latencies;     // seconds, one per answered request
    int failed = 0;                    // no reply: transport failure, or stopped at the time limit
    std::map<int, int> refusedByCode;  // replies whose "error" was not 0, by code
    double seconds = 0;                // from the first request sent to the last reply

    int Requests() const { return static_cast<int>(latencies.size()) + failed; }
    int Refused() const;
    double RequestsPerSecond() const { return seconds > 0 ? static_cast<double>(latencies.size()) / seconds : 0; }
    // The latency below which `fraction` of the answered requests came (nearest rank), in seconds.
    double Percentile(double fraction) const;
};

}  // namespace Torvane::LoadBots
