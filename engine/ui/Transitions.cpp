/*
 * Keeps one element's animated style between two computed styles. Restyle decides which properties
 * start, continue or stop moving, and Advance moves them on and drops the finished ones. Both
 * first reset _current to the target and then let Apply overwrite the properties still in motion.
 */
#include "engine/ui/Transitions.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Torvane::Engine::UI {
namespace {

struct TransitionSpec {
    double duration = 0;
    double delay = 0;
    TimingFunction timing;
};

// The transition the style gives `property`: the last listed entry naming it (or "all") wins, and
// the duration, delay and timing lists repeat to match the property list, as in CSS.
std::optional<TransitionSpec> FindSpec(const ComputedStyle& style, StyleProperty property) {
    const auto& names = style.transitionProperty;
    // Walks backwards so that the last match wins; the index also picks from the other lists. With
    // two durations, entry 2 uses 2 % 2 = 0, the first.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (names[i].all || names[i].property == property) {
            TransitionSpec spec;
            auto pick = [i](const auto& list, auto fallback) {
                return list.empty() ? fallback : list[i % list.size()];
            };
            spec.duration = pick(style.transitionDuration, 0.0f);
            spec.delay = pick(style.transitionDelay, 0.0f);
            spec.timing = pick(style.transitionTimingFunction, TimingFunction::Ease());
            // A zero duration means an immediate change, and rejecting it here keeps Apply from
            // dividing by zero.
            if (spec.duration <= 0) {
                return std::nullopt;
            }
            return spec;
        }
    }
    return std::nullopt;
}

}  // namespace

void Transitions::Restyle(const ComputedStyle& shown, const ComputedStyle& target, double now) {
    std::vector<Running> running;
    for (int i = 0; i < kStylePropertyCount; ++i) {
        const auto property = static_cast<StyleProperty>(i);
        if (!PropertyInfo(property).animatable) {
            continue;
        }
        const auto existing =
            std::find_if(_running.begin(), _running.end(), [&](const Running& r) { return r.property == property; });
        auto to = target.Get(property);
        // Same destination: keeping the entry preserves its start time, so repeated restyles do
        // not restart it.
        if (existing != _running.end() && existing->to == to) {
            running.push_back(std::move(*existing));  // already on its way there
            continue;
        }
        // A changed destination starts from the value on screen, so a reversal midway does not
        // jump.
        auto from = shown.Get(property);
        if (from == to) {
            continue;
        }
        if (const auto spec = FindSpec(target, property)) {
            running.push_back(
                {property, std::move(from), std::move(to), now + spec->delay, spec->duration, spec->timing});
        }
    }
    _running = std::move(running);
    // Assigned after the loop, so `shown` may be a reference to Current().
    _current = target;
    for (const auto& r : _running) {
        Apply(r, now);
    }
}

bool Transitions::Advance(const ComputedStyle& target, double now, std::vector<Ended>& ended) {
    bool layoutMoved = false;
    _current = target;
    std::erase_if(_running, [&](const Running& r) {
        // Noted before the arrival test, so the final step onto the target counts too.
        layoutMoved = layoutMoved || PropertyInfo(r.property).affectsLayout;
        // An arrived entry needs no Apply, as _current already holds its target value.
        if (Time::Reached(now, r.start + r.duration)) {
            ended.push_back({r.property, r.duration});
            return true;
        }
        Apply(r, now);
        return false;
    });
    return layoutMoved;
}

void Transitions::Apply(const Running& running, double now) {
    // During a delay `now` is before start, so the clamp holds the old value.
    const double elapsed = std::clamp((now - running.start) / running.duration, 0.0, 1.0);
    const float progress = running.timing.Evaluate(static_cast<float>(elapsed));
    _current.Set(running.property, Interpolate(running.from, running.to, progress));
}

}  // namespace Torvane::Engine::UI
