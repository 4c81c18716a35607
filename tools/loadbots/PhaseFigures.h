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
    double firstSent = -1;             // seconds on the run's clock; -1: nothing was sent
    double lastAnswered = 0;

    // Figures on the same run's clock: another lane's of the same phase, or a later phase's, whose
    // seconds then run on from these.
    void Add(const PhaseFigures& other);
    // From the first request sent to the last reply.
    double Seconds() const { return firstSent < 0 ? 0 : lastAnswered - firstSent; }
    int Requests() const { return static_cast<int>(latencies.size()) + failed; }
    int Refused() const;
    double RequestsPerSecond() const { return Seconds() > 0 ? static_cast<double>(latencies.size()) / Seconds() : 0; }
    // The latency below which `fraction` of the answered requests came (nearest rank), in seconds.
    double Percentile(double fraction) const;
};

}  // namespace Torvane::LoadBots
