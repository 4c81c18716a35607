#pragma once

#include "engine/ui/ComputedStyle.h"
#include "engine/ui/StyleProperty.h"

#include <vector>

namespace Torvane::Engine::UI {

// The running transitions of one element and the values they show now. Times are the panel's
// real-time seconds.
class Transitions {
public:
    struct Ended {
        StyleProperty property;
        double elapsedSeconds;
    };

    // A new computed style arrived while `shown` is on screen: properties that changed and that
    // the new style transitions start moving from what is shown; other changes take effect at once.
    void Restyle(const ComputedStyle& shown, const ComputedStyle& target, double now);
    // Moves every transition to `now`; those that arrive are removed and reported in `ended`.
    // Returns true when a value that affects layout moved.
    bool Advance(const ComputedStyle& target, double now, std::vector<Ended>& ended);

    bool IsRunning() const { return !_running.empty(); }
    const ComputedStyle& Current() const { return _current; }

private:
    struct Running {
        StyleProperty property;
        StyleValue from;
        StyleValue to;
        double start;
        double duration;
        TimingFunction timing;
    };

    void Apply(const Running& running, double now);

    ComputedStyle _current;
    std::vector<Running> _running;
};

}  // namespace Torvane::Engine::UI
