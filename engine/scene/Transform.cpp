#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace Torvane::Engine {
namespace {

// A zero scale has no inverse; the point collapses onto the axis instead of turning infinite.
float SafeDivide(float value, float divisor) { return divisor != 0 ? value / divisor : 0.0f; }

}  // namespace

Vector3 Transform::Pose::Unapply(Vector3 point) const {
    const Vector3 unrotated = rotation.Inverse() * (point - position);
    return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y), SafeDivide(unrotated.z, scale.z)};
}

Transform::Pose Transform::PoseUnderParent() const {
    const auto parent = _owner.Parent();
    if (!parent) {  // gone with the rest of a destroyed hierarchy
        return LocalPose();
    }
    const Pose parentPose = parent->GetTransform().WorldPose();
    return {parentPose.Apply(_localPosition), parentPose.rotation * _localRotation,
            Vector3::Scale(parentPose.scale, _localScale)};
}

void Transform::SetPosition(Vector3 position) {
    // Most objects stand at the top of the scene: their parent's link is not even read.
    const auto parent = HasParent() ? _owner.Parent() : nullptr;
    _localPosition = parent ? parent->GetTransform().WorldPose().Unapply(position) : position;
}

void Transform::SetRotation(Quaternion rotation) {
    const auto parent = _owner.Parent();
    SetLocalRotation(parent ? parent->GetTransform().Rotation().Inverse() * rotation : rotation);
}

void Transform::Translate(Vector3 delta, Space space) {
    const Pose world = WorldPose();
    SetPosition(world.position + (space == Space::Self ? world.rotation * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

Vector3 Transform::TransformPoint(Vector3 point) const { return WorldPose().Apply(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const { return WorldPose().Unapply(point); }

}  // namespace Torvane::Engine
