#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Ease.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

#include <functional>
#include <memory>

namespace Torvane::Engine {

class GameObject;
class Transform;

namespace Detail {

struct TweenState {
    std::weak_ptr<GameObject> target;
    CancelToken lifetime;
    double gameStart = 0;
    double realStart = 0;
    double duration = 0;
    Ease ease = Ease::Linear;
    TimeKind timeKind = TimeKind::Scaled;
    // Puts the target where it is at `progress` (0 at the start, 1 at the end, eased).
    std::function<void(Transform&, float progress)> apply;
    std::function<void()> onComplete;
    bool active = true;
};

}  // namespace Detail

// A change of a transform over time: it starts from where the transform is when made, moves on
// each frame (from the next one), and completes on the frame whose time reaches its duration,
// at the target, then calls OnComplete. Durations are in game time unless set to real time.
// A tween dies with its object, silently; Kill stops it where it is, without OnComplete.
//
// The handle is cheap to copy; dropping it leaves the tween running.
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform& transform, Vector3 target, double duration);
    static Tween LocalMove(Transform& transform, Vector3 target, double duration);
    static Tween Rotate(Transform& transform, Quaternion target, double duration);
    static Tween LocalRotate(Transform& transform, Quaternion target, double duration);
    // Towards a local scale.
    static Tween Scale(Transform& transform, Vector3 target, double duration);
    // Shakes the local position: `vibrato` moves to points up to `strength` away, each turned
    // from the way back by up to `randomness` degrees, smaller and smaller with `fadeOut`;
    // it ends where it began.
    static Tween ShakePosition(Transform& transform, double duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    Tween& SetEase(Ease ease);
    // TimeKind::Real runs on while the game is paused.
    Tween& SetTimeKind(TimeKind kind);
    Tween& OnComplete(std::function<void()> callback);
    void Kill();
    // Neither completed, killed nor dead with its object.
    bool IsActive() const;

private:
    static Tween Start(Transform& transform, double duration, std::function<void(Transform&, float)> apply);
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::TweenState> _state;
};

}  // namespace Torvane::Engine
