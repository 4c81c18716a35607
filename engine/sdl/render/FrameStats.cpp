/*
 * Keeps a sliding window of frame lengths and reduces it to three figures. A hook on the loop's
 * input stage feeds Record, which appends a sample and trims old ones. Compute sorts a copy of
 * what remains, so the window itself stays in time order.
 */
#include "engine/sdl/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Torvane::Engine::Sdl {

FrameStats::FrameStats(Loop& loop) {
    Time& time = loop.GetTime();
    // The first frame has no length: there was no frame before it.
    _hook = loop.AddHook(FrameStage::Input, [this, &time] {
        if (time.UnscaledDeltaTime() > 0) {
            Record(time.RealTime(), time.UnscaledDeltaTime());
        }
    });
}

void FrameStats::Record(double realTime, double seconds) {
    _samples.push_back({realTime, seconds});
    // Relies on samples arriving in time order: trimming stops at the first one still inside the
    // window.
    while (!_samples.empty() && _samples.front().endedAt <= realTime - kWindowSeconds) {
        _samples.pop_front();
    }
}

FrameStats::Figures FrameStats::Compute() const {
    if (_samples.empty()) {
        return {};
    }
    std::vector<double> seconds;
    seconds.reserve(_samples.size());
    double total = 0;
    for (const auto& sample : _samples) {
        seconds.push_back(sample.seconds);
        total += sample.seconds;
    }
    std::sort(seconds.begin(), seconds.end());
    const std::size_t count = seconds.size();
    const double median = count % 2 == 1 ? seconds[count / 2] : (seconds[count / 2 - 1] + seconds[count / 2]) / 2;
    // The smallest time that at least 99 % of the frames stay within.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(count)));
    // With 50 frames, 49.5 rounds up to rank 50, which is index 49, the slowest frame.
    const double percentile99 = seconds[std::max<std::size_t>(rank, 1) - 1];
    return {static_cast<double>(count) / total, median * 1000, percentile99 * 1000};
}

}  // namespace Torvane::Engine::Sdl
