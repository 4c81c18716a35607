/*
 * Merges the figures of several lanes or phases and derives refusal counts and latency percentiles
 * from them.
 */
#include "tools/loadbots/PhaseFigures.h"

#include <algorithm>
#include <cmath>

namespace Torvane::LoadBots {

void PhaseFigures::Add(const PhaseFigures& other) {
    latencies.insert(latencies.end(), other.latencies.begin(), other.latencies.end());
    failed += other.failed;
    for (const auto& [code, count] : other.refusedByCode) {
        refusedByCode[code] += count;
    }
    // A negative firstSent means nothing was sent, so it must not win the minimum: -1 and 2.5
    // merge to 2.5.
    if (other.firstSent >= 0) {
        firstSent = firstSent < 0 ? other.firstSent : std::min(firstSent, other.firstSent);
    }
    lastAnswered = std::max(lastAnswered, other.lastAnswered);
}

int PhaseFigures::Refused() const {
    int refused = 0;
    for (const auto& [code, count] : refusedByCode) {
        refused += count;
    }
    return refused;
}

double PhaseFigures::Percentile(double fraction) const {
    if (latencies.empty()) {
        return 0;
    }
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    // For 10 latencies and a fraction of 0.99 the rank is ceil(9.9) = 10, the largest; the clamp
    // turns rank 0, from a fraction of 0, into 1.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace Torvane::LoadBots
