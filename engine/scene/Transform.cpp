#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace Torvane::Engine {
namespace {

// A zero scale has no inverse; the point collapses onto the axis instead of turning infinite.
float SafeDivide(float value, float divisor) { return divisor != 0 ? value / divisor : 0.0f; }

}  // namespace

Transform::Pose Transform::World() const {
    const auto parent = _owner.Parent();
    if (!parent) {
        return {_localPosition, _localRotation, _localScale};
    }
    const Pose parentPose = parent->GetTransform().World();
    return {Apply(parentPose, _localPosition), parentPose.rotation * _localRotation,
            Vector3::Scale(parentPose.scale, _localScale)};
}

Vector3 Transform::Apply(const Pose& pose, Vector3 point) {
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, point);
}

Vector3 Transform::Unapply(const Pose& pose, Vector3 point) {
    const Vector3 unrotated = pose.rotation.Inverse() * (point - pose.position);
    return {SafeDivide(unrotated.x, pose.scale.x), SafeDivide(unrotated.y, pose.scale.y),
            SafeDivide(unrotated.z, pose.scale.z)};
}

void Transform::SetPosition(Vector3 position) {
    const auto parent = _owner.Parent();
    _localPosition = parent ? Unapply(parent->GetTransform().World(), position) : position;
}

void Transform::SetRotation(Quaternion rotation) {
    const auto parent = _owner.Parent();
    SetLocalRotation(parent ? parent->GetTransform().Rotation().Inverse() * rotation : rotation);
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

Vector3 Transform::TransformPoint(Vector3 point) const { return Apply(World(), point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const { return Unapply(World(), point); }

}  // namespace Torvane::Engine
