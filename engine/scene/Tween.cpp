/*
 * Makes the tweens of a transform and the handles that steer them. Each kind of tween reads its
 * starting value when made, binds it with its target into a function of progress, and gives that
 * to Start, which fills a shared state and adds it to the scene manager's tweens. The handle
 * points at that same state, so an ease, a time kind, a callback or a kill reaches a tween already
 * under way. A default-made handle has no state: its setters and Kill do nothing.
 */
#include "engine/scene/Tween.h"

#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Torvane::Engine {
namespace {

// An even height and an even angle spread the directions evenly over the sphere, where two even
// angles would crowd the poles. A height of 0.6 leaves a ring of radius sqrt(1 - 0.36) = 0.8.
Vector3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 RandomPerpendicular(Vector3 direction) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Vector3 axis = Vector3::Cross(direction, RandomDirection());
        // A tiny cross product means the two directions are almost parallel; normalizing it would
        // mostly magnify rounding error, so another is drawn.
        if (axis.SqrMagnitude() > 1e-4f) {
            return axis.Normalized();
        }
    }
    // Right serves unless the direction itself lies mostly along x; then Up does, so the two are
    // never parallel.
    return Vector3::Cross(direction, std::fabs(direction.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
}

}  // namespace

Tween Tween::Start(Transform& transform, double duration, std::function<void(Transform&, float)> apply) {
    const Time& time = Loop::Current().GetTime();
    auto state = std::make_shared<Detail::TweenState>();
    GameObject& object = transform.GetGameObject();
    // Held weakly, so a running tween does not keep its object alive.
    state->target = object.weak_from_this();
    state->lifetime = object.Lifetime();
    // Both clocks are noted, so SetTimeKind can choose either later without shifting the start.
    state->gameStart = time.GameTime();
    state->realStart = time.RealTime();
    state->duration = std::max(0.0, duration);
    state->apply = std::move(apply);
    SceneManager::Current().Tweens().Add(state);
    return Tween(std::move(state));
}

// Sets an absolute position computed from the start captured here, so other movement of the object
// meanwhile is overwritten, not added to.
Tween Tween::Move(Transform& transform, Vector3 target, double duration) {
    return Start(transform, duration, [from = transform.Position(), target](Transform& moved, float progress) {
        moved.SetPosition(Vector3::Lerp(from, target, progress));
    });
}

Tween Tween::LocalMove(Transform& transform, Vector3 target, double duration) {
    return Start(transform, duration, [from = transform.LocalPosition(), target](Transform& moved, float progress) {
        moved.SetLocalPosition(Vector3::Lerp(from, target, progress));
    });
}

Tween Tween::Rotate(Transform& transform, Quaternion target, double duration) {
    return Start(transform, duration, [from = transform.Rotation(), target](Transform& turned, float progress) {
        turned.SetRotation(Quaternion::Slerp(from, target, progress));
    });
}

Tween Tween::LocalRotate(Transform& transform, Quaternion target, double duration) {
    return Start(transform, duration, [from = transform.LocalRotation(), target](Transform& turned, float progress) {
        turned.SetLocalRotation(Quaternion::Slerp(from, target, progress));
    });
}

Tween Tween::Scale(Transform& transform, Vector3 target, double duration) {
    return Start(transform, duration, [from = transform.LocalScale(), target](Transform& scaled, float progress) {
        scaled.SetLocalScale(Vector3::Lerp(from, target, progress));
    });
}

Tween Tween::ShakePosition(Transform& transform, double duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // The path: from the start out to `vibrato` points and back to the start, at even pace.
    const int moves = std::max(2, vibrato);
    std::vector<Vector3> points{Vector3::Zero()};
    Vector3 direction = RandomDirection();
    for (int i = 1; i < moves; ++i) {
        // With 10 moves the reach falls from 1 at the first point to 1 - 8/9 = 0.11 at the ninth.
        // At least two moves keep the divisor above zero.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(moves - 1) : 1.0f;
        points.push_back(direction * (strength * fade));
        direction =
            Quaternion::AngleAxis(Random::Range(-randomness, randomness), RandomPerpendicular(direction)) * -direction;
    }
    points.push_back(Vector3::Zero());
    return Start(transform, duration,
                 [origin = transform.LocalPosition(), points = std::move(points)](Transform& shaken, float progress) {
                     // Ten moves make 11 points: progress 0.37 gives 3.7, which is 0.7 of the way
                     // from point 3 to point 4.
                     const float along = progress * static_cast<float>(points.size() - 1);
                     // At progress 1 the whole part would be the last point, which has no next
                     // one; the cap keeps the last leg, with `within` at 1.
                     const auto leg = std::min(static_cast<std::size_t>(along), points.size() - 2);
                     const float within = along - static_cast<float>(leg);
                     shaken.SetLocalPosition(origin + Vector3::Lerp(points[leg], points[leg + 1], within));
                 });
}

Tween& Tween::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetTimeKind(TimeKind kind) {
    if (_state) {
        _state->timeKind = kind;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) {
        _state->onComplete = std::move(callback);
    }
    return *this;
}

// Only clears the flag; the runner skips the tween and drops it in its next Update.
void Tween::Kill() {
    if (_state) {
        _state->active = false;
    }
}

// Looks at the object too, since the runner clears the flag of a tween whose object died only when
// it next updates.
bool Tween::IsActive() const {
    if (!_state || !_state->active || _state->lifetime.IsCancelled()) {
        return false;
    }
    const auto target = _state->target.lock();
    return target && !target->IsDestroyed();
}

}  // namespace Torvane::Engine
