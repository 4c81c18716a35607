/*
 * Keeps one list of the fingers on the screen, changed as soon as a press, move or lift is
 * reported. FingerOf ties each report to its entry by finger id, and releases and cancels both go
 * through Lift. EndFrame, run by the end-of-frame hook, drops fingers whose lift has been shown
 * and sets up the phases and deltas of the next frame.
 */
#include "engine/scene/Input.h"

#include <stdexcept>
#include <string>

namespace Torvane::Engine {

Input::Input() : _endOfFrame(Loop::Current().AddHook(FrameStage::EndOfFrame, [this] { EndFrame(); })) {}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("touch " + std::to_string(index) + " asked for, " + std::to_string(TouchCount()) +
                                " on the screen");
    }
    return _fingers[static_cast<std::size_t>(index)].touch;
}

Input::Finger* Input::FingerOf(int fingerId) {
    for (auto& finger : _fingers) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

void Input::PressTouch(int fingerId, Vector2 position) {
    if (FingerOf(fingerId) != nullptr) {
        MoveTouch(fingerId, position);  // a press we missed the lift of: the finger is still down
        return;
    }
    Finger finger;
    finger.touch = {fingerId, position, {}, TouchPhase::Began};
    _fingers.push_back(finger);
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    Finger* finger = FingerOf(fingerId);
    if (finger == nullptr || finger->liftPending) {
        return;
    }
    Touch& touch = finger->touch;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        return;
    }
    // Several moves in one frame add up: from x 10 to 12 and then 15 gives a delta of 5, not 3.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A finger that moves in the frame of its press stays Began, or readers would miss the press.
    if (touch.phase != TouchPhase::Began) {
        touch.phase = TouchPhase::Moved;
    }
}

void Input::ReleaseTouch(int fingerId, Vector2 position) { Lift(fingerId, position, TouchPhase::Ended); }

void Input::CancelTouch(int fingerId) {
    if (const Finger* finger = FingerOf(fingerId)) {
        // Lifting at the last known position adds nothing to the delta.
        Lift(fingerId, finger->touch.position, TouchPhase::Canceled);
    }
}

void Input::Lift(int fingerId, Vector2 position, TouchPhase phase) {
    Finger* finger = FingerOf(fingerId);
    if (finger == nullptr || finger->liftPending) {
        return;
    }
    if (finger->touch.phase == TouchPhase::Began) {
        finger->liftPending = true;
        finger->liftPhase = phase;
        finger->liftPosition = position;
        return;
    }
    finger->touch.deltaPosition += position - finger->touch.position;
    finger->touch.position = position;
    finger->touch.phase = phase;
}

void Input::EndFrame() {
    // Must come before the loop below: a pending lift turns Ended or Canceled there, and erasing
    // afterwards would drop it before a frame had shown it.
    std::erase_if(_fingers, [](const Finger& finger) {
        return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
    });
    for (auto& finger : _fingers) {
        Touch& touch = finger.touch;
        if (finger.liftPending) {
            finger.liftPending = false;
            touch.deltaPosition = finger.liftPosition - touch.position;
            touch.position = finger.liftPosition;
            touch.phase = finger.liftPhase;
        } else {
            touch.deltaPosition = {};
            touch.phase = TouchPhase::Stationary;
        }
    }
}

}  // namespace Torvane::Engine
