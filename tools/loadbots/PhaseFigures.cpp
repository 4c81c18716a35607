#include "tools/loadbots/PhaseFigures.h"

#include <algorithm>
#include <cmath>

namespace Torvane::LoadBots {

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
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace Torvane::LoadBots
