#pragma once

#include "engine/core/Loop.h"
#include "engine/core/ScopedInstance.h"
#include "engine/scene/Touch.h"

#include <vector>

namespace Torvane::Engine {

// The fingers on the screen this frame, as the backend or the automation driver reported them.
// A finger that went down this frame is Began, one that moved is Moved, else Stationary; a lifted
// finger is Ended for one frame, then gone. A finger pressed and lifted within one frame is still
// seen as Began in that frame and as Ended in the next.
class Input : public ScopedInstance<Input> {
public:
    static constexpr const char* kKindName = "Input";

    // Ages the touches at the end of every frame of the current loop.
    Input();

    int TouchCount() const { return static_cast<int>(_fingers.size()); }
    // Throws std::out_of_range for an index past TouchCount().
    const Touch& GetTouch(int index) const;

    // Backend side; positions in screen pixels, y up from the bottom-left corner.
    void PressTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void ReleaseTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);

private:
    struct Finger {
        Touch touch;
        // Lifted (Ended or Canceled) in the frame it went down: shown next frame.
        bool liftPending = false;
        TouchPhase liftPhase = TouchPhase::Ended;
        Vector2 liftPosition;
    };

    Finger* FingerOf(int fingerId);
    void Lift(int fingerId, Vector2 position, TouchPhase phase);
    void EndFrame();

    std::vector<Finger> _fingers;
    Loop::Hook _endOfFrame;
};

}  // namespace Torvane::Engine
