/*
 * Moves the tweens on by one frame: each live one turns the time elapsed on its own clock into
 * eased progress and applies it, and a finished one then calls back. Ended tweens are only marked
 * in the loop and erased together after it, so the indices hold while callbacks add new ones.
 */
#include "engine/scene/TweenRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Torvane::Engine {

void TweenRunner::Add(std::shared_ptr<Detail::TweenState> tween) { _tweens.push_back(std::move(tween)); }

void TweenRunner::Update() {
    const Time& time = Loop::Current().GetTime();
    // Tweens made by a completion callback start moving on the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a callback that adds a tween may reallocate the vector.
        const auto tween = _tweens[i];
        if (!tween->active) {
            continue;
        }
        const auto target = tween->target.lock();
        if (!target || target->IsDestroyed() || tween->lifetime.IsCancelled()) {
            tween->active = false;
            continue;
        }
        const double elapsed = tween->timeKind == TimeKind::Scaled ? time.GameTime() - tween->gameStart
                                                                   : time.RealTime() - tween->realStart;
        const bool done = Time::Reached(elapsed, tween->duration);
        // A finished tween gets exactly 1, however late the frame came.
        const float progress = done ? 1.0f : static_cast<float>(std::clamp(elapsed / tween->duration, 0.0, 1.0));
        tween->apply(target->GetTransform(), ApplyEase(tween->ease, progress));
        if (!done) {
            continue;
        }
        // Cleared before the callback, which therefore sees its own tween as inactive.
        tween->active = false;
        if (tween->onComplete) {
            // One failing callback must not keep the remaining tweens from moving.
            try {
                tween->onComplete();
            } catch (const std::exception& error) {
                Log::Error("a tween's completion callback on \"" + target->Name() + "\" failed: " + error.what());
            }
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->active; });
}

}  // namespace Torvane::Engine
